#include "common/AppPath.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString& overridden() {
    static QString folder;
    return folder;
}
}  // namespace

QString AppPath() {
    if (!overridden().isEmpty()) return overridden();
    static const QString folder = [] {
        QString dir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
        while (dir.endsWith('/')) dir.chop(1);
        return dir;
    }();
    return folder;
}

void OverrideAppPath(const QString& folder) {
    QString f = folder;
    while (f.endsWith('/')) f.chop(1);
    overridden() = f;
}
