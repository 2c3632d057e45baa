#pragma once
// Files dropped from the desktop's file manager arrive as a "text/uri-list": one URI a
// line (CR LF, a lone LF accepted), lines beginning with "#" are comments. Plain text
// handling; no window involved.

#include <QByteArray>
#include <QStringList>

// The local paths the list names, in its order: "file:" URIs whose host is empty,
// "localhost" or this machine's name, escapes decoded. Other schemes, other hosts,
// relative paths and lines that are no URI are left out; nothing for a list with none.
QStringList LocalPathsFromUriList(const QByteArray& uriList);
