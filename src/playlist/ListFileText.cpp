#include "playlist/ListFileText.h"

#include "platform/CodePage.h"
#include "platform/ReadFile.h"

#include <QIODevice>
#include <QUrl>

#include <algorithm>

namespace listfile {
namespace {
bool startsWithScheme(const QString& line) {
    // scheme "://" with a scheme of two characters or more: letters, then letters,
    // digits, "+", "-" or ".".
    const qsizetype colon = line.indexOf(QLatin1String("://"));
    if (colon < 2) return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const char16_t c = line.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool ok = letter || (i > 0 && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'));
        if (!ok) return false;
    }
    return true;
}

// The local path of a file: URI, or nothing when it names another host or is not
// one that can be read.
std::optional<QString> localPathOfFileUri(const QString& line) {
    QString rest = line.mid(5);   // after "file:"
    if (rest.startsWith(QLatin1String("//"))) {
        const qsizetype slash = rest.indexOf(u'/', 2);
        if (slash < 0) return std::nullopt;
        const QString host = rest.mid(2, slash - 2);
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        rest = rest.mid(slash);
    }
    if (!rest.startsWith(u'/')) return std::nullopt;
    // "#" and "?" are taken as part of the name: players write them unescaped.
    const QByteArray decoded = QByteArray::fromPercentEncoding(rest.toUtf8());
    // A "%00" would end the name early and so name another file: such a URI is no path.
    if (decoded.contains('\0')) return std::nullopt;
    return platform::DecodeText(decoded);
}
}  // namespace

std::optional<QByteArray> ReadListBytes(QIODevice& device) {
    const qint64 limit = platform::InputFileLimit(platform::InputFile::List);
    QByteArray bytes;
    if (!device.isSequential() && device.size() > 0) bytes.reserve(qsizetype(std::min(device.size(), limit)));
    char buffer[1 << 16];
    while (bytes.size() < limit) {
        const qint64 n = device.read(buffer, std::min<qint64>(sizeof buffer, limit - bytes.size()));
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        bytes.append(buffer, qsizetype(n));
    }
    // Cut at the bound: the line it falls in is not whole.
    if (device.atEnd()) return bytes;
    qsizetype end = bytes.size();
    while (end > 0 && bytes.at(end - 1) != '\r' && bytes.at(end - 1) != '\n') --end;
    bytes.truncate(end);
    return bytes;
}

QString ListText(QByteArray bytes, bool utf8Only) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return utf8Only ? QString::fromUtf8(bytes) : platform::DecodeText(bytes);
}

bool IsUtf8ListName(const QString& listPath) {
    return listPath.endsWith(QLatin1String(".m3u8"), Qt::CaseInsensitive);
}

bool IsPlainM3UName(const QString& listPath) {
    return IsUtf8ListName(listPath) || listPath.endsWith(QLatin1String(".m3u"), Qt::CaseInsensitive);
}

QString PeekHeader(QIODevice& device) {
    constexpr qint64 kLook = 4096;   // far more than any header with blanks around it
    QByteArray start = device.peek(kLook);
    if (start.startsWith("\xEF\xBB\xBF")) start.remove(0, 3);
    qsizetype end = 0;
    while (end < start.size() && start.at(end) != '\r' && start.at(end) != '\n') ++end;
    start.truncate(end);
    return platform::DecodeText(start).trimmed();
}

QString ResolvePath(const QString& line, const QString& listFolder) {
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1) == u' ') --end;
    const QString text = line.left(end);
    if (text.isEmpty()) return text;
    if (text.startsWith(QLatin1String("file:/"), Qt::CaseInsensitive))
        return localPathOfFileUri(text).value_or(text);
    if (startsWithScheme(text) || text.startsWith(u'/')) return text;
    return listFolder.endsWith(u'/') ? listFolder + text : listFolder + u'/' + text;
}

QString PathLine(const QString& path) {
    const bool lineEnd = path.contains(u'\r') || path.contains(u'\n');
    if (!lineEnd && !path.endsWith(u' ')) return path;
    if (path.startsWith(u'/'))
        return QLatin1String("file://") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    return TitleLine(path);   // no folder to make a URI from: keep the file in step
}

QString TitleLine(const QString& title) {
    QString line = title;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}
}  // namespace listfile
