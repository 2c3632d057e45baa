// The player program. A second start hands its command line to the running copy
// through command.dat and ends at once, before any window (or even the GUI) exists.

#include "common/AppPath.h"
#include "common/SaveFailures.h"
#include "common/StaleFiles.h"
#include "common/StoredSettings.h"
#include "core/CommandLine.h"
#include "core/FontListAhead.h"
#include "core/Form1.h"
#include "core/HandOff.h"
#include "core/Player.h"
#include "mpris/MprisService.h"
#include "mpris/SessionBusAhead.h"
#include "platform/DisplayServer.h"
#include "platform/ExitSignals.h"
#include "platform/Files.h"
#include "platform/FontWarmUp.h"
#include "platform/InstanceLock.h"
#include "platform/SecondStart.h"
#include "platform/SessionBus.h"
#include "platform/StartupNotification.h"
#include "shell/Form5.h"
#include "shell/SkinFolders.h"
#include "shell/StateMessages.h"
#include "skin/SkinPrefetch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const QString commandLine = JoinCommandLine(arguments, QDir::currentPath());

    // The lock and the hand-off file live with the state (the application folder, or
    // the per-user folder of an installed copy).
    const QString stateFolder = StatePath();
    const platform::LockResult lock = platform::AcquireInstanceLock(stateFolder + QStringLiteral("/tindrel.lock"));
    if (lock == platform::LockResult::HeldByOther) {
        // A path a line, in its turn behind any hand-off not yet taken (as the launcher).
        std::vector<std::string> lines;
        for (const QString& line : HandOffLines(arguments, QDir::currentPath())) lines.push_back(line.toUtf8().toStdString());
        const QString path = stateFolder + QLatin1Char('/') + CommandFileName();
        if (platform::QueueHandOffBytes(QFile::encodeName(path).toStdString(), lines)) return 0;
        platform::ReportFailedHandOff((path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno))).toStdString());
        return 1;
    }
    // The only copy: what a killed write of an earlier run left behind can go.
    RemoveStaleTemporaryFiles();

    // From here the end of the session (SIGTERM), Ctrl+C and a closed terminal run the
    // normal exit, so the playlist and settings are written; a signal that comes
    // before the event loop runs waits for it.
    platform::CatchExitSignals();

    // Every change to the environment comes before the first thread: a thread reading
    // it (getenv, as the font configuration and the libraries' set-up do throughout)
    // beside a setenv or unsetenv can read a moved or freed entry.
    // The video window needs X11: a Wayland session runs the player on XWayland.
    platform::ChooseDisplayPlatform(argc, argv);
    // A session without a bus and without the means to start one is not asked to.
    platform::SkipBusLaunchThatCannotSucceed();
    // The launcher's startup notification goes to the GUI library once it exists.
    const QByteArray startupId = platform::TakeStartupNotificationId();

    // The font configuration loads while the application and the window are set up.
    platform::WarmUpFonts();
    // The GUI library's X11 plugin loads beside the application object's first steps.
    const std::jthread displayPlugin = platform::LoadDisplayPluginAhead(argc, argv);
    QApplication app(argc, argv);
    platform::PassStartupNotificationId(startupId);
    // The session bus connection is made, the GUI library's font list fills, and the
    // stored skin's pictures decode, each on a thread of its own while the windows are
    // built.
    const std::jthread sessionBus = mpris::ConnectSessionBusAhead();
    const std::jthread fontList = FillFontListAhead();
    const QString shippedSkins = AppPath() + QStringLiteral("/skin");
    const SkinPrefetch skinPrefetch([shippedSkins, userSkins = UserSkinPath(),
                                     stored = GetStoredSetting(settings::kSkinName)] {
        return StartSkinFolder(SkinMenuEntries(shippedSkins, userSkins), stored,
                               shippedSkins + QStringLiteral("/default"));
    });
    // The desktop entry this program belongs to (taskbars, Wayland's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("tindrel"));
    QApplication::setQuitOnLastWindowClosed(false);

    int result = 0;
    {
        Player player(commandLine);
        player.setStartLines(HandOffLines(arguments, QDir::currentPath()));
        Form1 form(player);
        player.setDeferStartList(true);
        QObject::connect(&player, &Player::exited, &app, &QCoreApplication::quit);
        player.Form_Load(form);
        if (!player.isUnloaded()) {
            platform::ExitSignalWatcher exitSignals;
            QObject::connect(&exitSignals, &platform::ExitSignalWatcher::exitRequested, &player, &Player::Unload);
            // The session manager asks for the state before a logout, and may end the
            // program after it without a close; an end of the event loop that did not
            // come through the exit runs it too.
            QObject::connect(&app, &QGuiApplication::commitDataRequest, &player, &Player::SaveSession,
                             Qt::DirectConnection);
            QObject::connect(&app, &QCoreApplication::aboutToQuit, &player, &Player::Unload);
            if (!player.startsHidden()) form.show();
            // The desktop's media keys and player widgets (MPRIS2), once the window
            // is up; Raise is the tray's Restore, or a raise of the shown window.
            mpris::MprisService mprisService(player, [&form] {
                if (!form.isVisible() && form.form5()) form.form5()->Restore();
                form.raise();
                form.activateWindow();
            });
            // The bus connection is a few round trips to the bus daemon: it waits for
            // the window's first paint (a hidden start has none to wait for).
            const auto registerService = [&mprisService] { mprisService.registerOnSessionBus(); };
            if (form.isVisible()) {
                QObject::connect(&form, &Form1::firstPainted, &mprisService, registerService,
                                 Qt::ConnectionType(Qt::SingleShotConnection | Qt::QueuedConnection));
                // A window the screen never shows is never painted: the service comes anyway.
                QTimer::singleShot(2000, &mprisService, registerService);
            } else {
                QTimer::singleShot(0, &mprisService, registerService);
            }
            // No lock anywhere: this copy plays, but the user learns that a second
            // start would not find it (once the window is up, in the run's language).
            if (lock == platform::LockResult::Unavailable)
                QTimer::singleShot(0, &form, [&form, stateFolder] {
                    ShowNoInstanceLock(form.isVisible() ? &form : nullptr, stateFolder);
                });
            result = QApplication::exec();
        }
    }
    // The settings, changed in memory while the player ran, go to the file once.
    if (!WriteStoredSettings()) ReportFailedSave();
    platform::ReleaseInstanceLock();
    // A save that found no room was told on standard error; the run did not end well.
    return result != 0 ? result : AnySaveFailed() ? 1 : 0;
}
