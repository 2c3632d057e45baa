#include "core/HandOff.h"

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ReadFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
// The longest line taken: far more than any command line of one path. The file is
// never read further, however large it is (platform::InputFile::HandOff).
constexpr qint64 kMaxLineBytes = 64 * 1024;
}  // namespace

QString CommandFileName() { return QStringLiteral("command.dat"); }

bool WriteHandOff(const QString& path, const QString& line) {
    // Whatever was planted at the name (a FIFO, a link) is replaced, never written through.
    return platform::WriteFileAtomically(path, line.toUtf8() + "\r\n", platform::ExistingEntry::ReplaceAnyButFolder);
}

namespace {
// Claims whatever stands at path (a folder is left alone): its private name, or nothing.
std::optional<QString> Claim(const QString& path) {
    const QFileInfo entry(path);
    if (!platform::EntryExists(path) || (entry.isDir() && !entry.isSymLink())) return std::nullopt;
    // A private name: the next hand-off may land on command.dat at any moment.
    const QString claimed = path + QStringLiteral(".taken-") + QString::number(QCoreApplication::applicationPid());
    const QByteArray from = QFile::encodeName(path), to = QFile::encodeName(claimed);
    if (std::rename(from.constData(), to.constData()) != 0) return std::nullopt;
    return claimed;
}
}  // namespace

std::optional<QStringList> TakeHandOffLines(const QString& path) {
    const std::optional<QString> claimed = Claim(path);
    if (!claimed) return std::nullopt;
    std::optional<QStringList> lines;
    if (const std::optional<QByteArray> bytes = platform::ReadInputFile(*claimed, platform::InputFile::HandOffList)) {
        const bool cut = bytes->size() >= platform::InputFileLimit(platform::InputFile::HandOffList);
        const QString text = platform::DecodeText(*bytes);
        lines = QStringList();
        qsizetype at = 0;
        bool dropped = false;
        while (at < text.size()) {
            qsizetype end = at;
            while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
            const bool ended = end < text.size();
            if ((ended || !cut) && end - at <= kMaxLineBytes) lines->append(text.mid(at, end - at));
            else dropped = true;
            if (!ended) break;
            at = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
        }
        // An empty file is a start without a command line; one whose every line was
        // too long asks nothing.
        if (lines->isEmpty()) {
            if (dropped) lines.reset();
            else lines->append(QString());
        }
    }
    QFile::remove(*claimed);
    return lines;
}

std::optional<QString> TakeHandOff(const QString& path) {
    // Anything standing at the name is claimed, so that a FIFO or a link there goes
    // and the next hand-off finds the name free; a folder is left alone.
    const QFileInfo entry(path);
    if (!platform::EntryExists(path) || (entry.isDir() && !entry.isSymLink())) return std::nullopt;
    // A private name: the next hand-off may land on command.dat at any moment.
    const QString claimed = path + QStringLiteral(".taken-") + QString::number(QCoreApplication::applicationPid());
    const QByteArray from = QFile::encodeName(path), to = QFile::encodeName(claimed);
    if (std::rename(from.constData(), to.constData()) != 0) return std::nullopt;

    // Only a regular file is read (a link is not followed, a FIFO is not waited on),
    // and only to the bound of its first line; room for one more byte tells a longer line.
    std::optional<QString> line;
    if (const std::optional<QByteArray> bytes = platform::ReadInputFile(claimed, platform::InputFile::HandOff)) {
        qsizetype end = 0;
        while (end < bytes->size() && bytes->at(end) != '\r' && bytes->at(end) != '\n') ++end;
        if (end <= kMaxLineBytes) line = platform::DecodeText(bytes->left(end));
    }
    QFile::remove(claimed);   // the name itself: a link goes, what it points to stays
    return line;
}
