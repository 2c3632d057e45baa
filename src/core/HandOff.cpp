#include "core/HandOff.h"

#include "platform/CodePage.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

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
        QByteArray bytes = file.readAll();
        file.close();
        const qsizetype end = bytes.indexOf('\n');
        if (end >= 0) bytes.truncate(end);
        if (const qsizetype cr = bytes.indexOf('\r'); cr >= 0) bytes.truncate(cr);
        line = platform::DecodeText(bytes);
    }
    QFile::setPermissions(claimed, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(claimed);
    return line;
}
