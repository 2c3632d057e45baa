#include "common/AppPath.h"

#include "platform/StateFolder.h"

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

QString StatePath() {
    // Decided once for each application folder (tests change it), so every file of a
    // run lands in the folder where its lock was taken.
    static QString forFolder, state;
    static bool decided = false;
    const QString app = AppPath();
    if (!decided || app != forFolder) {
        std::string folder;
        const bool found = platform::StateFolder(app.toStdString(), folder);
        forFolder = app;
        // No folder at all: the application folder, where writing fails as it would
        // have; the instance lock reports it.
        state = found ? QString::fromStdString(folder) : app;
        while (state.endsWith('/')) state.chop(1);
        decided = true;
    }
    return state;
}

QString UserSkinPath() {
    const std::string folder = platform::UserDataFolder();
    return folder.empty() ? QString() : QString::fromStdString(folder) + QStringLiteral("/skin");
}
