// The settings store as an INI file. Sections and keys match without regard to case,
// as the registry they stand in for does; the first matching section and, in it, the
// first matching key count. The file is written in UTF-8 (read as UTF-8 when valid,
// otherwise through the ANSI code page), so any folder name survives.
//
// A value is written as it stands, unless it holds a line break, begins or ends with a
// blank, or begins with a double quote: then it is written between double quotes with
// \\, \", \n and \r for a backslash, a quote, LF and CR. So no value can add a line, a
// key or a section to the file, and every value reads back exactly as it was stored.

#include "platform/Settings.h"

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ReadFile.h"
#include "platform/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace {

// The file takes its name from the application title.
constexpr const char* kSettingsFileTitle = "Tindrel";

using platform::TrimBlanks;

bool hasLineBreak(QStringView s) { return s.contains(u'\n') || s.contains(u'\r'); }

// A section or key that the file can hold unambiguously.
bool validName(const QString& name, bool isSection) {
    if (name.isEmpty() || TrimBlanks(name).size() != name.size() || hasLineBreak(name)) return false;
    if (isSection) return !name.contains(u']');
    return !name.contains(u'=') && !name.startsWith(u'[') && !name.startsWith(u';');
}

QString encodeValue(const QString& value) {
    const bool plain = !hasLineBreak(value) && TrimBlanks(value).size() == value.size() && !value.startsWith(u'"');
    if (plain) return value;
    QString out = QStringLiteral("\"");
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    out += u'"';
    return out;
}

QString decodeValue(QStringView stored) {
    if (stored.size() < 2 || stored.front() != u'"' || stored.back() != u'"') return stored.toString();
    const QStringView inner = stored.mid(1, stored.size() - 2);
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] != u'\\' || i + 1 == inner.size()) {
            out += inner[i];
            continue;
        }
        const QChar next = inner[++i];
        switch (next.unicode()) {
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u'\\': case u'"': out += next; break;
        default: out += u'\\'; out += next;   // not an escape: kept as written
        }
    }
    return out;
}

// The file's lines (LF, CR LF or CR ends); empty when it does not exist, or is
// anything but a regular file of a settings file's size.
QStringList readLines(const QString& path) {
    const std::optional<QByteArray> bytes = platform::ReadInputFile(path, platform::InputFile::Settings);
    if (!bytes) return {};
    return platform::SplitLines(platform::DecodeText(*bytes));
}

// The settings files read so far, by path (tests move XDG_CONFIG_HOME; the player
// has one), and whether the copy has changes the file does not have yet.
struct Copy {
    QStringList lines;
    bool changed = false;
};

Copy& copyOf(const QString& path) {
    static QHash<QString, Copy> copies;
    auto it = copies.find(path);
    if (it == copies.end()) it = copies.insert(path, Copy{readLines(path), false});
    return *it;
}

std::optional<QStringView> sectionName(QStringView line) {
    line = TrimBlanks(line);
    if (line.isEmpty() || line.front() != u'[') return std::nullopt;
    const qsizetype close = line.indexOf(u']');
    if (close < 0) return std::nullopt;
    return TrimBlanks(line.mid(1, close - 1));
}

// Where the first matching section and key stand in the lines.
struct Place {
    qsizetype header = -1;      // the section's header line, -1 when absent
    qsizetype key = -1;         // the key's line, -1 when absent
    qsizetype lastEntry = -1;   // the section's last non-empty line
};

Place find(const QStringList& lines, const QString& section, const QString& key) {
    Place place;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (place.header < 0) {
            if (name && name->compare(section, Qt::CaseInsensitive) == 0) place.header = place.lastEntry = i;
            continue;
        }
        if (name) break;   // the section has ended
        const QStringView line = TrimBlanks(lines[i]);
        if (line.isEmpty()) continue;
        place.lastEntry = i;
        if (line.front() == u';' || place.key >= 0) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && TrimBlanks(line.left(eq)).compare(key, Qt::CaseInsensitive) == 0) place.key = i;
    }
    return place;
}

QString configHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is not valid and is ignored.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

}  // namespace

namespace platform {

QString SettingsFilePath(const QString& appName) {
    return configHome() + u'/' + appName + u'/' + QLatin1String(kSettingsFileTitle) + QStringLiteral(".ini");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue) {
    if (!validName(section, true) || !validName(key, false)) return defaultValue;
    const QStringList& lines = copyOf(SettingsFilePath(appName)).lines;
    const Place place = find(lines, section, key);
    if (place.key < 0) return defaultValue;
    const QStringView line = TrimBlanks(lines[place.key]);
    return decodeValue(TrimBlanks(line.mid(line.indexOf(u'=') + 1)));
}

bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    if (appName.isEmpty() || appName.contains(u'/') || !validName(section, true) || !validName(key, false))
        return false;
    Copy& copy = copyOf(SettingsFilePath(appName));
    QStringList& lines = copy.lines;
    const Place place = find(lines, section, key);
    const QString entry = key + u'=' + encodeValue(value);
    if (place.key >= 0) {
        if (lines[place.key] == entry) return true;
        lines[place.key] = entry;
    } else if (place.header >= 0) {
        lines.insert(place.lastEntry + 1, entry);
    } else {
        if (!lines.isEmpty() && !TrimBlanks(lines.last()).isEmpty()) lines << QString();
        lines << u'[' + section + u']' << entry;
    }
    copy.changed = true;
    return true;
}

bool WriteSettings(const QString& appName) {
    if (appName.isEmpty() || appName.contains(u'/')) return false;
    const QString path = SettingsFilePath(appName);
    Copy& copy = copyOf(path);
    if (!copy.changed) return true;
    // A folder that cannot be made fails the write below, which says why.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A settings file that is a link (kept with the user's other configuration files)
    // is written where the link points.
    if (!WriteFileAtomically(path, (copy.lines.join(u'\n') + u'\n').toUtf8(), ExistingEntry::FollowLink))
        return false;
    copy.changed = false;
    return true;
}

}  // namespace platform
