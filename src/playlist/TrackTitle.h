#pragma once
#include <QString>

// The display title of a file: "artist - title" from its ID3v1 tag, with the
// placeholders of the interface language for a blank part ("NEW"/"Νέο",
// "NEW - "/"Άγνωστος - "); when both are blank or the tag cannot be read, the file
// name after the last "/" less its last extension. Never fails.
QString TrackTitle(const QString& path, bool greek);
QString TrackTitle(const QString& path);   // in the language of g::GreekInterface
