/*
 * Splits text into lines that own their characters; trimming only narrows a view into the caller's
 * text.
 */
#include "platform/TextLines.h"

namespace platform {

QStringList SplitLines(const QString& text) {
    QStringList lines;
    ForEachLine(text, [&](QStringView line) {
        lines.append(line.toString());
        return true;
    });
    return lines;
}

QStringView TrimBlanks(QStringView text) {
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    // Blank-only text ends with b == e, an empty view; " a " ends with b 1, e 2.
    qsizetype b = 0, e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return text.mid(b, e - b);
}

}  // namespace platform
