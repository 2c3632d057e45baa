// The INI lookup: a single pass over the file's lines, stopping at the first match.

#include "platform/Ini.h"

#include "platform/CodePage.h"
#include "platform/TextLines.h"

namespace {

using platform::TrimBlanks;

// One pair of matching quotes around a value is dropped.
QStringView unquoted(QStringView v) {
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

QString folded(QStringView s) { return s.toString().toCaseFolded(); }

// The section's length before the names keeps any two pairs of names apart.
QString valueKey(const QString& foldedSection, QStringView foldedKey) {
    return QString::number(foldedSection.size()) + u':' + foldedSection + foldedKey.toString();
}

}  // namespace

namespace platform {

namespace {

// Walks the lines of an INI text, calling onSection(name) for a section header and
// onEntry(key, value) for a key line; either returns false to stop the walk. Nothing
// is copied: the views point into text.
template <typename OnSection, typename OnEntry>
void walkIni(QStringView text, OnSection onSection, OnEntry onEntry) {
    ForEachLine(text, [&](QStringView raw) {
        const QStringView line = TrimBlanks(raw);
        if (line.isEmpty() || line.front() == u';') return true;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            if (close < 0) return true;
            return bool(onSection(TrimBlanks(line.mid(1, close - 1))));
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) return true;
        return bool(onEntry(TrimBlanks(line.left(eq)), unquoted(TrimBlanks(line.mid(eq + 1)))));
    });
}

std::optional<QString> readText(const QString& file, InputFile kind) {
    const std::optional<QByteArray> bytes = ReadInputFile(file, kind);
    if (!bytes) return std::nullopt;
    return DecodeText(*bytes);
}

}  // namespace

std::optional<QString> IniLookup(const QString& section, const QString& key, const QString& file) {
    const std::optional<QString> text = readText(file, InputFile::List);
    if (!text) return std::nullopt;
    const QStringView wantedSection = TrimBlanks(section);
    const QStringView wantedKey = TrimBlanks(key);

    bool inSection = false;
    std::optional<QString> found;
    walkIni(
        *text,
        [&](QStringView name) {
            if (inSection) return false;   // only the first matching section counts
            inSection = name.compare(wantedSection, Qt::CaseInsensitive) == 0;
            return true;
        },
        [&](QStringView k, QStringView value) {
            if (!inSection || k.compare(wantedKey, Qt::CaseInsensitive) != 0) return true;
            found = value.toString();
            return false;
        });
    return found;
}

std::optional<IniDocument> IniDocument::load(const QString& file, InputFile kind) {
    const std::optional<QString> text = readText(file, kind);
    if (!text) return std::nullopt;
    IniDocument doc;
    QSet<QString> seen;       // sections met so far; a later one of the same name is skipped
    QString current;          // the section being read, case-folded
    bool reading = false;     // inside the first section of its name
    walkIni(
        *text,
        [&](QStringView name) {
            current = folded(name);
            reading = !seen.contains(current);
            if (reading) seen.insert(current);
            return true;
        },
        [&](QStringView k, QStringView value) {
            if (!reading) return true;
            const QString at = valueKey(current, folded(k));
            if (!doc.values_.contains(at)) doc.values_.insert(at, value.toString());   // the first one counts
            return true;
        });
    doc.values_.squeeze();
    return doc;
}

std::optional<IniDocument> IniDocument::load(const QString& file, InputFile kind, const QString& section,
                                             KeyFilter keep) {
    const std::optional<QString> text = readText(file, kind);
    if (!text) return std::nullopt;
    return fromText(*text, section, keep);
}

IniDocument IniDocument::fromText(QStringView text, const QString& section, KeyFilter keep) {
    IniDocument doc;
    const QString wanted = folded(TrimBlanks(section));
    bool inSection = false;
    walkIni(
        text,
        [&](QStringView name) {
            if (inSection) return false;   // the first section of that name has ended
            inSection = name.compare(TrimBlanks(section), Qt::CaseInsensitive) == 0;
            return true;
        },
        [&](QStringView k, QStringView value) {
            if (!inSection) return true;
            const QString key = folded(k);
            if (!keep(key)) return true;
            const QString at = valueKey(wanted, key);
            if (!doc.values_.contains(at)) doc.values_.insert(at, value.toString());
            return true;
        });
    doc.values_.squeeze();
    return doc;
}

std::optional<QString> IniDocument::lookup(const QString& section, const QString& key) const {
    const auto v = values_.constFind(valueKey(folded(TrimBlanks(section)), folded(TrimBlanks(key))));
    if (v == values_.constEnd()) return std::nullopt;
    return *v;
}

}  // namespace platform
