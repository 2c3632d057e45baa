// The INI lookup: a single pass over the file's lines, stopping at the first match.

#include "platform/Ini.h"

#include "platform/CodePage.h"

#include <QFile>

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimmed(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

// One pair of matching quotes around a value is dropped.
QStringView unquoted(QStringView v) {
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

}  // namespace

namespace platform {

std::optional<QString> IniLookup(const QString& section, const QString& key, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString text = DecodeText(f.readAll());
    const QStringView wantedSection = trimmed(section);
    const QStringView wantedKey = trimmed(key);

    bool seenSection = false;   // the first matching section has been entered
    bool inSection = false;
    qsizetype pos = 0;
    const qsizetype size = text.size();
    while (pos < size) {
        // The line runs to LF, CR LF or a lone CR.
        qsizetype end = pos;
        while (end < size && text[end] != u'\n' && text[end] != u'\r') ++end;
        const QStringView line = trimmed(QStringView(text).mid(pos, end - pos));
        pos = end;
        if (pos < size && text[pos] == u'\r') ++pos;
        if (pos < size && text[pos] == u'\n') ++pos;

        if (line.isEmpty() || line.front() == u';') continue;
        if (line.front() == u'[') {
            if (inSection) return std::nullopt;   // only the first matching section counts
            const qsizetype close = line.indexOf(u']');
            if (close < 0) continue;
            const QStringView name = trimmed(line.mid(1, close - 1));
            if (!seenSection && name.compare(wantedSection, Qt::CaseInsensitive) == 0) {
                seenSection = inSection = true;
            }
            continue;
        }
        if (!inSection) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        if (trimmed(line.left(eq)).compare(wantedKey, Qt::CaseInsensitive) != 0) continue;
        return unquoted(trimmed(line.mid(eq + 1))).toString();
    }
    return std::nullopt;
}

}  // namespace platform
