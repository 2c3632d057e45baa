/*
 * Sorts files by MIME type into those a playlist may take and those that plainly do not belong in
 * it. The extension list feeds the dialog filter, but the rejection test does not consult it, so a
 * file with some other extension can still be kept. The name is judged first, and the file's
 * content is read only when the database does not know the name.
 */
#include "playlist/MediaFormats.h"

#include <QMimeDatabase>
#include <QMimeType>

#include <algorithm>

const QStringList& PlayedExtensions() {
    static const QStringList extensions{
        // audio
        "mp3", "flac", "ogg", "oga", "opus", "m4a", "aac", "wav", "wma", "mid", "midi",
        // video
        "mpg", "mpeg", "mp4", "m4v", "avi", "wmv", "asf", "mkv", "webm", "ogv", "mov"};
    return extensions;
}

QString MusicPatterns() {
    QStringList patterns;
    for (const QString& e : PlayedExtensions()) patterns << QStringLiteral("*.") + e;
    return patterns.join(QLatin1Char(';'));
}

namespace {

bool notPlayable(const QMimeType& type) {
    static const QStringList lists{"audio/x-mpegurl", "application/vnd.apple.mpegurl", "audio/x-scpls",
                                   "application/xspf+xml", "application/x-cue"};
    if (lists.contains(type.name())) return true;
    // The database may file a list type under another main name and carry the one written above as
    // an alias.
    for (const QString& alias : type.aliases())
        if (lists.contains(alias)) return true;
    if (type.name().startsWith(QLatin1String("image/"))) return true;
    return type.name().startsWith(QLatin1String("text/")) || type.inherits(QStringLiteral("text/plain"));
}

}  // namespace

bool IsPlainlyNotPlayable(const QString& path) {
    const QString name = path.section(QLatin1Char('/'), -1);
    if (name.endsWith(QLatin1String(".list"), Qt::CaseInsensitive)) return true;   // the player's own lists
    static const QMimeDatabase db;
    const QList<QMimeType> types = db.mimeTypesForFileName(name);
    // Several types can claim one extension, so a single playable candidate is enough to keep the
    // file.
    if (!types.isEmpty()) return std::all_of(types.cbegin(), types.cend(), notPlayable);
    // A name the database does not know (desktop.ini on some systems): its first bytes.
    const QMimeType byContent = db.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    // The default type, application/octet-stream, means the bytes matched nothing, and such a file
    // is kept.
    return byContent.isValid() && !byContent.isDefault() && notPlayable(byContent);
}

QStringList WithoutUnplayable(const QStringList& paths) {
    QStringList kept;
    kept.reserve(paths.size());
    for (const QString& p : paths)
        if (!IsPlainlyNotPlayable(p)) kept << p;
    return kept;
}
