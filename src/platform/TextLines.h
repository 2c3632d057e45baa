#pragma once
// The lines and blanks of the text files the player reads (list files, INI files, the
// settings file): a line ends at CR LF, at a lone CR or at a lone LF, and a line end
// at the very end of the text opens no further line. Blanks are spaces and tabs.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace platform {
// The text's lines, without their line ends ("" gives none, "a\r\n\n" gives "a", "").
QStringList SplitLines(const QString& text);
// text without the blanks at its start and end.
QStringView TrimBlanks(QStringView text);
}  // namespace platform
