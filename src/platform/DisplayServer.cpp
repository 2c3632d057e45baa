#include "platform/DisplayServer.h"

#include <QtGlobal>

namespace platform {

bool ShouldUseXcb(const DisplayEnvironment& environment, const QStringList& arguments) {
    if (!environment.qpaPlatform.isEmpty()) return false;
    for (const QString& argument : arguments)
        if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform") ||
            argument.startsWith(QLatin1String("-platform=")) || argument.startsWith(QLatin1String("--platform=")))
            return false;
    const bool wayland = environment.sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0 ||
                         !environment.waylandDisplay.isEmpty();
    return wayland && !environment.x11Display.isEmpty();
}

void ChooseDisplayPlatform(int argc, char** argv) {
    DisplayEnvironment environment;
    environment.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    environment.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    environment.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    environment.x11Display = qEnvironmentVariable("DISPLAY");
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (ShouldUseXcb(environment, arguments)) qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace platform
