/*
 * Treats the joined arguments as one path and asks the file system what the text means.
 */
#include "core/CommandLine.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>

QString CommandLinePath(const QString& text) {
    QString path = text;
    if (path.startsWith('"')) path.remove(0, 1);
    // A lone quote is already gone here, so the empty text stays empty.
    if (path.endsWith('"')) path.chop(1);
    return path;
}

QString JoinCommandLine(const QStringList& arguments, const QString& workingDir) {
    const QString joined = arguments.join(' ');
    const QString path = CommandLinePath(joined);
    if (path.isEmpty() || path.startsWith('/')) return joined;
    const QString absolute = QDir(workingDir).absoluteFilePath(path);
    if (!platform::FileExists(absolute)) return joined;
    return QDir::cleanPath(absolute);
}

bool IsHiddenStart(const QString& text) {
    // Tested first, so an existing file whose name begins with "-" does not hide the player.
    if (platform::FileExists(CommandLinePath(text))) return false;
    return text.trimmed().startsWith('-');
}
