#include "playlist/ListFiles.h"

#include "common/AppPath.h"
#include "common/ReadIni.h"
#include "platform/Ini.h"
#include "platform/Files.h"
#include "platform/ReadFile.h"
#include "platform/TextLines.h"
#include "playlist/ListFileText.h"
#include "playlist/PlaylistStore.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString kMissing = QStringLiteral("~~~~");

QString listOrDefault(const QString& path) { return path.isEmpty() ? DefaultListPath() : path; }

QString folderOf(const QString& listPath) { return QFileInfo(listPath).absolutePath(); }

// The text after the first separator, or the whole line when it has none.
QString titleAfter(const QString& line, QChar separator) {
    const qsizetype at = line.indexOf(separator);
    return at < 0 ? line : line.mid(at + 1);
}
}  // namespace

QString DefaultListPath() { return StatePath() + QStringLiteral("/Default.list"); }

bool SaveList(const PlaylistStore& store, const QString& path) {
    if (store.count() == 0) return true;
    return platform::WriteFileAtomically(listOrDefault(path), ListFileBytes(store.lines(), store.paths()));
}

QByteArray ListFileBytes(const QStringList& lines, const QStringList& paths) {
    QString text = QStringLiteral("#EXTM2U\r\n");
    const qsizetype n = std::min(lines.size(), paths.size());
    for (qsizetype i = 0; i < n; ++i) {
        // A line dragged to its place keeps its old number until the list renumbers.
        const QString& line = lines.at(i);
        qsizetype digits = 0;
        while (digits < line.size() && line[digits].isDigit() && line[digits].unicode() < 128) ++digits;
        const bool numbered = digits > 0 && line.mid(digits, 2) == QLatin1String(". ");
        const QString title = line.mid(numbered ? digits + 2 : PlaylistStore::prefixLength(int(i)));
        text += QLatin1String("#EXTINF:") + listfile::TitleLine(title) + QLatin1String("\r\n");
        text += listfile::PathLine(paths.at(i)) + QLatin1String("\r\n");
    }
    return text.toUtf8();
}

bool LoadList(PlaylistStore& store, const QString& path) {
    const QString file = listOrDefault(path);
    if (!platform::FileExists(file)) return false;
    return ReadM3UList(store, file) || ReadPLSList(store, file) || ReadPlainM3UList(store, file);
}

bool ReadM3UList(PlaylistStore& store, const QString& path) {
    QFile file;
    if (!platform::OpenRegularFile(file, path)) return false;
    return ReadM3UList(store, file, path);
}

bool ReadM3UList(PlaylistStore& store, QIODevice& device, const QString& listPath) {
    const QString header = listfile::PeekHeader(device).toUpper();
    QChar separator;
    if (header == QLatin1String("#EXTM2U")) separator = u':';
    else if (header == QLatin1String("#EXTM3U")) separator = u',';
    else return false;
    const std::optional<QByteArray> bytes = listfile::ReadListBytes(device);
    if (!bytes) return false;
    const QString text = listfile::ListText(*bytes, listfile::IsUtf8ListName(listPath));

    // After the header, title lines and path lines in pairs, up to the playlist's limit.
    const QString folder = folderOf(listPath);
    QStringList titles, paths;
    QString title;
    qsizetype index = 0;
    platform::ForEachLine(text, [&](QStringView line) {
        if (index++ == 0) return true;   // the header
        if (index % 2 == 0) {
            title = titleAfter(line.toString(), separator);
            return true;
        }
        titles.append(title);
        paths.append(listfile::ResolvePath(line.toString(), folder));
        return paths.size() < PlaylistStore::kMaxEntries;
    });
    return store.replaceAll(paths, titles);
}

namespace {
// The title of an entry of a list without titles: the file name after the last "/"
// less its last extension (the file itself is not read), or the whole path when that
// leaves nothing (an address such as "http://radio.example/").
QString plainTitle(const QString& path) {
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0) name.truncate(dot);
    return name.isEmpty() ? path : name;
}
}  // namespace

bool ReadPlainM3UList(PlaylistStore& store, const QString& path) {
    if (!listfile::IsPlainM3UName(path)) return false;
    QFile file;
    if (!platform::OpenRegularFile(file, path)) return false;
    return ReadPlainM3UList(store, file, path);
}

bool ReadPlainM3UList(PlaylistStore& store, QIODevice& device, const QString& listPath) {
    const std::optional<QByteArray> bytes = listfile::ReadListBytes(device);
    // A NUL is in no text file: such a file is no list, whatever its name.
    if (!bytes || bytes->contains('\0')) return false;
    const QString text = listfile::ListText(*bytes, listfile::IsUtf8ListName(listPath));

    const QString folder = folderOf(listPath);
    QStringList titles, paths;
    platform::ForEachLine(text, [&](QStringView line) {
        const QStringView entry = platform::TrimBlanks(line);
        if (entry.isEmpty() || entry.startsWith(u'#')) return true;
        paths.append(listfile::ResolvePath(entry.toString(), folder));
        titles.append(plainTitle(paths.back()));
        return paths.size() < PlaylistStore::kMaxEntries;
    });
    // Nothing but comments and blank lines: as for an empty file, no list.
    if (paths.isEmpty()) return false;
    return store.replaceAll(paths, titles);
}

namespace {
// The keys a PLS list is read for: "NumberOfEntries", and "File" and "Title" with an
// entry number from 1 to the playlist's limit, written without leading zeros, as the
// reader asks for them. Every other key of the file is passed over unkept.
bool isPlsKey(QStringView key) {
    if (key == QLatin1String("numberofentries")) return true;
    QStringView number;
    if (key.startsWith(QLatin1String("file"))) number = key.mid(4);
    else if (key.startsWith(QLatin1String("title"))) number = key.mid(5);
    else return false;
    if (number.isEmpty() || number.size() > 5 || number.front() == u'0') return false;
    int value = 0;
    for (QChar c : number) {
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= PlaylistStore::kMaxEntries;
}
}  // namespace

bool ReadPLSList(PlaylistStore& store, const QString& path) {
    QFile file;
    if (!platform::OpenRegularFile(file, path) || listfile::PeekHeader(file).toLower() != QLatin1String("[playlist]"))
        return false;
    const std::optional<QByteArray> bytes = listfile::ReadListBytes(file);
    file.close();
    if (!bytes) return false;
    // Read once, keeping only the entries' keys; every key below is looked up in
    // memory under the same rules.
    const QString section = QStringLiteral("playlist");
    const platform::IniDocument ini = platform::IniDocument::fromText(listfile::ListText(*bytes), section, isPlsKey);

    const QString folder = folderOf(path);
    QStringList titles, paths;
    for (int i = 1; i <= PlaylistStore::kMaxEntries; ++i) {
        const QString number = QString::number(i);
        const QString entry = ReadIni(section, QLatin1String("File") + number, kMissing, ini);
        if (entry == kMissing) break;
        paths.append(listfile::ResolvePath(entry, folder));
        titles.append(ReadIni(section, QLatin1String("Title") + number, kMissing, ini));
    }
    return store.replaceAll(paths, titles);
}
