#include "platform/SessionBus.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

namespace platform {
namespace {

// The D-Bus library runs the helper from its own installation folder; one found on
// the search path counts too (a bus the user's tools could start).
bool LaunchHelperFound() {
    return QFileInfo(QStringLiteral("/usr/bin/dbus-launch")).isExecutable() ||
           !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
}

}  // namespace

bool SessionBusAdvertised(const SessionBusEnvironment& environment) {
    if (!environment.address.isEmpty()) return environment.address != QLatin1String(kNoSessionBus);
    return environment.userBusSocket;
}

bool BusLaunchCannotSucceed(const SessionBusEnvironment& environment, bool launchHelperFound) {
    return environment.address.isEmpty() && !environment.userBusSocket && !launchHelperFound;
}

SessionBusEnvironment ReadSessionBusEnvironment() {
    SessionBusEnvironment environment;
    environment.address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    environment.userBusSocket = !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
    return environment;
}

void SkipBusLaunchThatCannotSucceed() {
    const SessionBusEnvironment environment = ReadSessionBusEnvironment();
    // The helper is looked for only when nothing else decides (a few file checks).
    if (!environment.address.isEmpty() || environment.userBusSocket) return;
    if (BusLaunchCannotSucceed(environment, LaunchHelperFound())) qputenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
}

}  // namespace platform
