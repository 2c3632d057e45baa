// The INI lookup: a single pass over the file's lines, stopping at the first match.

#include "platform/Ini.h"

#include "platform/CodePage.h"
#include "platform/TextLines.h"

#include <QFile>

namespace {

using platform::TrimBlanks;

// One pair of matching quotes around a value is dropped.
QStringView unquoted(QStringView v) {
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

}  // namespace

namespace platform {

namespace {

// Walks the lines of an INI text, calling onSection(name) for a section header and
// onEntry(key, value) for a key line; either returns false to stop the walk.
template <typename OnSection, typename OnEntry>
void walkIni(const QString& text, OnSection onSection, OnEntry onEntry) {
    for (const QString& raw : SplitLines(text)) {
        const QStringView line = TrimBlanks(raw);
        if (line.isEmpty() || line.front() == u';') continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            if (close < 0) continue;
            if (!onSection(TrimBlanks(line.mid(1, close - 1)))) return;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        if (!onEntry(TrimBlanks(line.left(eq)), unquoted(TrimBlanks(line.mid(eq + 1))))) return;
    }
}

std::optional<QString> readText(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return DecodeText(f.readAll());
}

}  // namespace

std::optional<QString> IniLookup(const QString& section, const QString& key, const QString& file) {
    const std::optional<QString> text = readText(file);
    if (!text) return std::nullopt;
    const QStringView wantedSection = TrimBlanks(section);
    const QStringView wantedKey = TrimBlanks(key);

    bool seenSection = false;   // the first matching section has been entered
    bool inSection = false;
    std::optional<QString> found;
    walkIni(
        *text,
        [&](QStringView name) {
            if (inSection) return false;   // only the first matching section counts
            if (!seenSection && name.compare(wantedSection, Qt::CaseInsensitive) == 0)
                seenSection = inSection = true;
            return true;
        },
        [&](QStringView k, QStringView value) {
            if (!inSection || k.compare(wantedKey, Qt::CaseInsensitive) != 0) return true;
            found = value.toString();
            return false;
        });
    return found;
}

std::optional<IniDocument> IniDocument::load(const QString& file) {
    const std::optional<QString> text = readText(file);
    if (!text) return std::nullopt;
    IniDocument doc;
    QHash<QString, QString>* current = nullptr;   // null outside a first-seen section
    walkIni(
        *text,
        [&](QStringView name) {
            const QString folded = name.toString().toCaseFolded();
            current = doc.sections_.contains(folded) ? nullptr : &doc.sections_[folded];
            return true;
        },
        [&](QStringView k, QStringView value) {
            if (!current) return true;
            const QString folded = k.toString().toCaseFolded();
            if (!current->contains(folded)) current->insert(folded, value.toString());   // the first one counts
            return true;
        });
    return doc;
}

std::optional<QString> IniDocument::lookup(const QString& section, const QString& key) const {
    const auto s = sections_.constFind(TrimBlanks(section).toString().toCaseFolded());
    if (s == sections_.constEnd()) return std::nullopt;
    const auto v = s->constFind(TrimBlanks(key).toString().toCaseFolded());
    if (v == s->constEnd()) return std::nullopt;
    return *v;
}

}  // namespace platform
