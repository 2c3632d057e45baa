#pragma once
// The lines and blanks of the text files the player reads (list files, INI files, the
// settings file): a line ends at CR LF, at a lone CR or at a lone LF, and a line end
// at the very end of the text opens no further line. Blanks are spaces and tabs.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace platform {
// Calls onLine(QStringView line) for each line of text, without its line end, until
// onLine returns false. The views point into text.
template <typename OnLine>
void ForEachLine(QStringView text, OnLine onLine) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        if (!onLine(text.mid(start, i - start))) return;
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) onLine(text.mid(start));
}
// The text's lines, without their line ends ("" gives none, "a\r\n\n" gives "a", "").
QStringList SplitLines(const QString& text);
// text without the blanks at its start and end.
QStringView TrimBlanks(QStringView text);
}  // namespace platform
