#include "playlist/ListFiles.h"

#include "common/AppPath.h"
#include "common/ReadIni.h"
#include "platform/Ini.h"
#include "platform/Files.h"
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
    QString text = QStringLiteral("#EXTM2U\r\n");
    for (int i = 0; i < store.count(); ++i) {
        text += QLatin1String("#EXTINF:") + listfile::TitleLine(store.title(i)) + QLatin1String("\r\n");
        text += listfile::PathLine(store.path(i)) + QLatin1String("\r\n");
    }
    return platform::WriteFileAtomically(listOrDefault(path), text.toUtf8());
}

void LoadList(PlaylistStore& store, const QString& path) {
    const QString file = listOrDefault(path);
    if (!platform::FileExists(file)) return;
    if (!ReadM3UList(store, file)) ReadPLSList(store, file);
}

bool ReadM3UList(PlaylistStore& store, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return ReadM3UList(store, file, path);
}

bool ReadM3UList(PlaylistStore& store, QIODevice& device, const QString& listPath) {
    const QString header = listfile::PeekHeader(device).toUpper();
    QChar separator;
    if (header == QLatin1String("#EXTM2U")) separator = u':';
    else if (header == QLatin1String("#EXTM3U")) separator = u',';
    else return false;
    const std::optional<QStringList> lines = listfile::ReadLines(device);
    if (!lines || lines->isEmpty()) return false;

    const QString folder = folderOf(listPath);
    const qsizetype pairs = std::min<qsizetype>((lines->size() - 1) / 2, PlaylistStore::kMaxEntries);
    QStringList titles, paths;
    titles.reserve(pairs);
    paths.reserve(pairs);
    for (qsizetype k = 0; k < pairs; ++k) {
        titles.append(titleAfter(lines->at(1 + 2 * k), separator));
        paths.append(listfile::ResolvePath(lines->at(2 + 2 * k), folder));
    }
    return store.replaceAll(paths, titles);
}

bool ReadPLSList(PlaylistStore& store, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || listfile::PeekHeader(file).toLower() != QLatin1String("[playlist]"))
        return false;
    file.close();
    // Read once; every key below is looked up in memory under the same rules.
    const std::optional<platform::IniDocument> ini = platform::IniDocument::load(path);
    if (!ini) return false;

    const QString folder = folderOf(path);
    const QString section = QStringLiteral("playlist");
    QStringList titles, paths;
    for (int i = 1; i <= PlaylistStore::kMaxEntries; ++i) {
        const QString number = QString::number(i);
        const QString entry = ReadIni(section, QLatin1String("File") + number, kMissing, *ini);
        if (entry == kMissing) break;
        paths.append(listfile::ResolvePath(entry, folder));
        titles.append(ReadIni(section, QLatin1String("Title") + number, kMissing, *ini));
    }
    return store.replaceAll(paths, titles);
}
