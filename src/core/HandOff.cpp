#include "core/HandOff.h"

#include "platform/CodePage.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {
// The longest line taken: far more than any command line of one path. The file is
// never read further, however large it is.
constexpr qint64 kMaxLineBytes = 64 * 1024;
}  // namespace

QString CommandFileName() { return QStringLiteral("command.dat"); }

bool WriteHandOff(const QString& path, const QString& line) {
    return platform::WriteFileAtomically(path, line.toUtf8() + "\r\n");
}

std::optional<QString> TakeHandOff(const QString& path) {
    if (!platform::FileExists(path)) return std::nullopt;
    // A private name: the next hand-off may land on command.dat at any moment.
    const QString claimed = path + QStringLiteral(".taken-") + QString::number(QCoreApplication::applicationPid());
    const QByteArray from = QFile::encodeName(path), to = QFile::encodeName(claimed);
    if (std::rename(from.constData(), to.constData()) != 0) return std::nullopt;

    QFile file(claimed);
    std::optional<QString> line;
    if (file.open(QIODevice::ReadOnly)) {
        // The first line, to CR or LF; room for one more byte tells a longer line.
        QByteArray bytes = file.read(kMaxLineBytes + 1);
        file.close();
        qsizetype end = 0;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        if (end <= kMaxLineBytes) line = platform::DecodeText(bytes.left(end));
    }
    QFile::setPermissions(claimed, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(claimed);
    return line;
}
