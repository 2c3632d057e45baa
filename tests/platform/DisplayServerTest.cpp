// The platform choice for a Wayland session: xcb on XWayland unless the user named one.

#include "platform/DisplayServer.h"
#include "platform/StartupNotification.h"

#include <QFile>
#include <QLibraryInfo>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// Fills the four fields that both choice tests vary; the plugin path fields keep their defaults,
// so a case that needs them sets them afterwards. All four parameters are QString, so swapped
// arguments still compile: the order is platform, session type, Wayland display, X11 display.
platform::DisplayEnvironment Env(QString platform, QString session, QString wayland, QString x11) {
    platform::DisplayEnvironment e;
    e.qpaPlatform = platform;
    e.sessionType = session;
    e.waylandDisplay = wayland;
    e.x11Display = x11;
    return e;
}

// Each false row that has a Wayland session breaks one condition of a true row. Either sign of
// Wayland is enough: session "wayland" with no Wayland display gives true, and so does an empty
// session with "wayland-0". "Wayland" with a capital counts too.
TEST(DisplayServer, XcbOnlyInAWaylandSessionWithXWaylandAndNoChoiceMade) {
    struct Case {
        platform::DisplayEnvironment env;
        QStringList arguments;
        bool want;
    };
    const Case cases[] = {
        {Env("", "wayland", "wayland-0", ":0"), {}, true},
        {Env("", "wayland", "", ":1"), {}, true},
        {Env("", "", "wayland-0", ":0"), {"song.mp3"}, true},
        {Env("", "Wayland", "", ":0"), {}, true},
        {Env("", "x11", "", ":0"), {}, false},            // an X11 session: Qt's own choice
        {Env("", "wayland", "wayland-0", ""), {}, false},  // no XWayland
        {Env("wayland", "wayland", "wayland-0", ":0"), {}, false},
        {Env("offscreen", "wayland", "wayland-0", ":0"), {}, false},
        {Env("", "wayland", "wayland-0", ":0"), {"-platform", "wayland"}, false},
        {Env("", "wayland", "wayland-0", ":0"), {"--platform=wayland"}, false},
        {Env("", "", "", ":0"), {}, false},
        {Env("", "tty", "", ""), {}, false},
    };
    // The rows carry no names, so a failure prints the inputs to tell which one it was.
    for (const Case& c : cases)
        EXPECT_EQ(platform::ShouldUseXcb(c.env, c.arguments), c.want)
            << c.env.qpaPlatform.toStdString() << " | " << c.env.sessionType.toStdString() << " | "
            << c.env.waylandDisplay.toStdString() << " | " << c.env.x11Display.toStdString() << " | "
            << c.arguments.join(' ').toStdString();
}

TEST(DisplayServer, TheX11PluginLoadsAheadOnlyWhereTheGuiLibraryTakesItFromItsOwnFolder) {
    // Starts from an X11 environment that gives true with both paths empty, so a false result can
    // only come from the path set here.
    auto withPluginPath = [](QString pluginPath, QString platformPluginPath) {
        platform::DisplayEnvironment e = Env("", "x11", "", ":0");
        e.pluginPath = pluginPath;
        e.platformPluginPath = platformPluginPath;
        return e;
    };
    struct Case {
        platform::DisplayEnvironment env;
        QStringList arguments;
        bool want;
    };
    // The same Wayland session gives false with no platform named and true with "xcb". Only the
    // bare name counts: "xcb:nograb" gives false, and so does a platform argument, even one that
    // names xcb.
    const Case cases[] = {
        {Env("", "x11", "", ":0"), {"song.mp3"}, true},
        {Env("", "", "", ":0"), {}, true},
        {Env("xcb", "wayland", "wayland-0", ":0"), {}, true},  // as a Wayland session leaves it
        {Env("", "wayland", "wayland-0", ":0"), {}, false},    // the GUI library's own choice
        {Env("", "", "wayland-0", ":0"), {}, false},
        {Env("", "x11", "", ""), {}, false},                   // no display at all
        {Env("wayland", "", "", ":0"), {}, false},
        {Env("offscreen", "x11", "", ":0"), {}, false},
        {Env("xcb:nograb", "x11", "", ":0"), {}, false},       // options: left to the library
        {Env("", "x11", "", ":0"), {"-platform", "offscreen"}, false},
        {Env("", "x11", "", ":0"), {"--platform=xcb"}, false},
        {Env("", "x11", "", ":0"), {"-platformpluginpath", "/opt/qt"}, false},
        {withPluginPath("/opt/plugins", ""), {}, false},
        {withPluginPath("", "/opt/platforms"), {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::LoadsXcbFromPluginFolder(c.env, c.arguments), c.want)
            << c.env.qpaPlatform.toStdString() << " | " << c.env.sessionType.toStdString() << " | "
            << c.env.waylandDisplay.toStdString() << " | " << c.env.x11Display.toStdString() << " | "
            << c.env.pluginPath.toStdString() << " | " << c.env.platformPluginPath.toStdString() << " | "
            << c.arguments.join(' ').toStdString();
}

TEST(DisplayServer, ALibraryLoadedAheadIsInPlaceOnceItsThreadEnds) {
    // One of the GUI library's image plugins: nothing in this test program loads it.
    const QByteArray path = QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                              QStringLiteral("/imageformats/libqgif.so"));
    // Without this check a missing plugin would also make the next dlopen return null, and the
    // test would fail later for a misleading reason.
    ASSERT_TRUE(QFile::exists(QFile::decodeName(path))) << path.constData();
    // RTLD_NOLOAD only looks up a library that is already resident. Null here proves the starting
    // state; otherwise the later lookup would say nothing about the thread.
    ASSERT_EQ(dlopen(path.constData(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
    // The join has to come before the lookup, which could otherwise run while the library is still
    // loading.
    platform::LoadLibraryAhead(path).join();
    // Again without loading, so a handle found here comes from the thread's work. A successful
    // lookup adds a reference of its own.
    void* loaded = dlopen(path.constData(), RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_NE(loaded, nullptr);
    // Gives back only the lookup's reference. The guard is needed because EXPECT_NE lets the test
    // go on with a null handle.
    if (loaded) dlclose(loaded);

    // A path that does not load ends the thread all the same.
    platform::LoadLibraryAhead("/nonexistent/libnothing.so").join();
}

// The environment belongs to the whole process, so the order matters: the first take returns the
// id and unsets the variable, and the second finds none and returns a null array.
TEST(DisplayServer, TheStartupNotificationIdIsTakenOutOfTheEnvironmentOnce) {
    qputenv("DESKTOP_STARTUP_ID", "launcher-42_TIME1000");
    EXPECT_EQ(platform::TakeStartupNotificationId(), QByteArray("launcher-42_TIME1000"));
    // A variable left set would be inherited by child processes started later.
    EXPECT_FALSE(qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"));
    // None given: nothing to hand on, and nothing written.
    EXPECT_TRUE(platform::TakeStartupNotificationId().isNull());
    // Without an application object (or an X11 one) the id goes nowhere, quietly.
    platform::PassStartupNotificationId("launcher-42_TIME1000");
    // A null id is what a take returns when none was given, so its result can be passed on
    // unchecked.
    platform::PassStartupNotificationId(QByteArray());
}

}  // namespace
