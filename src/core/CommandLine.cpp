/*
 * Turns program arguments into the lines handed to a running copy, and such lines back into a
 * request. HandOffLines decides between an enqueue list, one single line and a line per argument;
 * ParseHandOffLines tells these apart by the first line and the count alone. The working folder is
 * known only on the building side, so relative paths are resolved there.
 */
#include "core/CommandLine.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

QString CommandLinePath(const QString& text) {
    QString path = text;
    if (path.startsWith('"')) path.remove(0, 1);
    // Tested on what is left after the first removal, so a lone quote gives an empty path.
    if (path.endsWith('"')) path.chop(1);
    return path;
}

QString JoinCommandLine(const QStringList& arguments, const QString& workingDir) {
    const QString joined = arguments.join(' ');
    const QString path = CommandLinePath(joined);
    if (path.isEmpty() || path.startsWith('/')) return joined;
    const QString absolute = QDir(workingDir).absoluteFilePath(path);
    // Text naming no file goes back untouched, quotes included, so a switch such as --hidden is
    // not turned into a path.
    if (!platform::FileExists(absolute)) return joined;
    return QDir::cleanPath(absolute);
}

bool IsHiddenStart(const QString& text) {
    // The file test comes first, so an existing file whose name begins with "-" still counts as a
    // file.
    if (platform::FileExists(CommandLinePath(text))) return false;
    return text.trimmed().startsWith('-');
}

namespace {
// The path of a file:// URI with no host or "localhost"; nothing for any other text, for
// escapes that decode to a NUL or to bytes that are not UTF-8.
std::optional<QString> FileUriPath(const QString& argument) {
    if (!argument.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) return std::nullopt;
    QString rest = argument.mid(7);
    // Removes nine characters and keeps the slash: "localhost/a" becomes "/a". Any other host
    // fails the next test.
    if (rest.startsWith(QLatin1String("localhost/"), Qt::CaseInsensitive)) rest.remove(0, 9);
    if (!rest.startsWith('/')) return std::nullopt;
    const QByteArray bytes = PercentDecoded(rest.toUtf8());
    if (bytes.contains('\0')) return std::nullopt;
    const QString path = QString::fromUtf8(bytes);
    // Invalid UTF-8 decodes to replacement characters, which encode back to different bytes.
    if (path.toUtf8() != bytes) return std::nullopt;
    return QDir::cleanPath(path);
}
}  // namespace

QByteArray PercentDecoded(const QByteArray& text) {
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "%41" becomes 4 * 16 + 1 = 65, "A". Output is not scanned again, so "%2541" yields
        // "%41".
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString ArgumentPath(const QString& argument, const QString& workingDir) {
    if (const auto path = FileUriPath(argument)) return *path;
    const QString path = CommandLinePath(argument);
    // An empty argument stays empty; resolving it would name the working folder itself.
    if (path.isEmpty() || path.contains(QLatin1String("://"))) return path;
    return QDir::cleanPath(QDir(workingDir).absoluteFilePath(path));
}

QStringList HandOffLines(const QStringList& arguments, const QString& workingDir) {
    const QString enqueue = QString::fromLatin1(kEnqueueSwitch);
    if (!arguments.isEmpty() && arguments.first() == enqueue) {
        QStringList lines{enqueue};
        for (qsizetype i = 1; i < arguments.size(); ++i) lines << ArgumentPath(arguments[i], workingDir);
        return lines;
    }
    if (arguments.size() == 1)
        if (const auto path = FileUriPath(arguments.first())) return {*path};
    const QString joined = JoinCommandLine(arguments, workingDir);
    const QString named = CommandLinePath(joined);
    // Arguments "My" and "song.mp3" make one line when "My song.mp3" exists, otherwise two paths.
    if (arguments.size() <= 1 || (!named.isEmpty() && platform::FileExists(QDir(workingDir).absoluteFilePath(named))))
        return {joined};
    QStringList lines;
    for (const QString& argument : arguments) lines << ArgumentPath(argument, workingDir);
    return lines;
}

HandOffRequest ParseHandOffLines(const QStringList& lines) {
    HandOffRequest request;
    const bool enqueue = !lines.isEmpty() && lines.first() == QLatin1String(kEnqueueSwitch);
    // No lines at all also end here, with empty text; the enqueue switch alone gives Enqueue
    // without paths.
    if (!enqueue && lines.size() <= 1) {
        request.text = lines.value(0);
        return request;
    }
    request.kind = enqueue ? HandOffRequest::Kind::Enqueue : HandOffRequest::Kind::Replace;
    for (qsizetype i = enqueue ? 1 : 0; i < lines.size(); ++i)
        if (!lines[i].isEmpty()) request.paths << lines[i];
    return request;
}
