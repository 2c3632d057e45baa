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
