/*
 * Turns a dropped URI list into local file paths, keeping order and duplicates and silently
 * passing over comments, other schemes and files on other machines.
 */
#include "playlist/UriList.h"

#include <QSysInfo>
#include <QUrl>

QStringList LocalPathsFromUriList(const QByteArray& uriList)
{
    QStringList paths;
    const QString machine = QSysInfo::machineHostName();
    for (QByteArray line : uriList.split('\n')) {
        line = line.trimmed();   // the CR of CR LF and stray blanks
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) continue;
        const QString host = url.host();
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 &&
            host.compare(machine, Qt::CaseInsensitive) != 0)
            continue;
        // Decoding turns "%20" into a blank and "%00" into NUL, hence the check after it.
        const QString path = url.path(QUrl::FullyDecoded);
        if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(u'\0'))) continue;
        paths.append(path);
    }
    return paths;
}
