/*
 * Decides from environment variables and command-line arguments whether Qt runs on its xcb
 * platform, and loads that plugin early on a second thread. Both decisions depend only on a
 * DisplayEnvironment snapshot and an argument list, which the functions taking argc and argv
 * gather afresh. ChooseDisplayPlatform hands on its result only through QT_QPA_PLATFORM, so it has
 * to run before LoadDisplayPluginAhead, which reads that variable again.
 */
#include "platform/DisplayServer.h"

#include <QFile>
#include <QLibraryInfo>
#include <QtGlobal>

#include <dlfcn.h>

namespace platform {
namespace {

// The GUI library's own options take one or two dashes, the value after a space or '='.
bool NamesOption(const QStringList& arguments, QLatin1String option) {
    for (QString argument : arguments) {
        if (argument.startsWith(QLatin1String("--"))) argument.remove(0, 1);
        // The rest must start with "=": "-platform=xcb" leaves "=xcb" and matches, while
        // "-platformpluginpath" leaves "pluginpath" and does not.
        if (argument == option || (argument.startsWith(option) && argument.mid(option.size()).startsWith(u'=')))
            return true;
    }
    return false;
}

bool IsWaylandSession(const DisplayEnvironment& environment) {
    return environment.sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0 ||
           !environment.waylandDisplay.isEmpty();
}

DisplayEnvironment ReadDisplayEnvironment() {
    DisplayEnvironment environment;
    environment.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    environment.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    environment.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    environment.x11Display = qEnvironmentVariable("DISPLAY");
    environment.pluginPath = qEnvironmentVariable("QT_PLUGIN_PATH");
    environment.platformPluginPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    return environment;
}

QStringList ReadArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

bool ShouldUseXcb(const DisplayEnvironment& environment, const QStringList& arguments) {
    // An unset variable and one set to nothing both read as empty, so neither counts as the user's
    // choice.
    if (!environment.qpaPlatform.isEmpty()) return false;
    if (NamesOption(arguments, QLatin1String("-platform"))) return false;
    return IsWaylandSession(environment) && !environment.x11Display.isEmpty();
}

void ChooseDisplayPlatform(int argc, char** argv) {
    if (ShouldUseXcb(ReadDisplayEnvironment(), ReadArguments(argc, argv))) qputenv("QT_QPA_PLATFORM", "xcb");
}

bool LoadsXcbFromPluginFolder(const DisplayEnvironment& environment, const QStringList& arguments) {
    if (!environment.pluginPath.isEmpty() || !environment.platformPluginPath.isEmpty()) return false;
    if (NamesOption(arguments, QLatin1String("-platform")) ||
        NamesOption(arguments, QLatin1String("-platformpluginpath")))
        return false;
    // Still empty after ChooseDisplayPlatform in an X11 session, or in a Wayland one without a
    // DISPLAY, where xcb is not expected.
    if (environment.qpaPlatform.isEmpty())
        return !IsWaylandSession(environment) && !environment.x11Display.isEmpty();
    // Only the bare name matches; a list such as "xcb;wayland" gives false and nothing is loaded
    // ahead.
    return environment.qpaPlatform == QLatin1String("xcb");
}

// The thread owns its copy of the path. Destroying the returned jthread joins it, so a caller that
// drops the result waits for the load.
std::jthread LoadLibraryAhead(QByteArray path) {
    // The handle is kept: closing it here could unload the library before its user
    // opens it.
    return std::jthread([path = std::move(path)] { dlopen(path.constData(), RTLD_LAZY | RTLD_LOCAL); });
}

std::jthread LoadDisplayPluginAhead(int argc, char** argv) {
    if (!LoadsXcbFromPluginFolder(ReadDisplayEnvironment(), ReadArguments(argc, argv))) return {};
    return LoadLibraryAhead(QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                              QStringLiteral("/platforms/libqxcb.so")));
}

}  // namespace platform
