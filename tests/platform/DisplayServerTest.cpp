// The platform choice for a Wayland session: xcb on XWayland unless the user named one.

#include "platform/DisplayServer.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayServer, XcbOnlyInAWaylandSessionWithXWaylandAndNoChoiceMade) {
    struct Case {
        platform::DisplayEnvironment env;
        QStringList arguments;
        bool want;
    };
    const Case cases[] = {
        {{"", "wayland", "wayland-0", ":0"}, {}, true},
        {{"", "wayland", "", ":1"}, {}, true},
        {{"", "", "wayland-0", ":0"}, {"song.mp3"}, true},
        {{"", "Wayland", "", ":0"}, {}, true},
        {{"", "x11", "", ":0"}, {}, false},            // an X11 session: Qt's own choice
        {{"", "wayland", "wayland-0", ""}, {}, false},  // no XWayland
        {{"wayland", "wayland", "wayland-0", ":0"}, {}, false},
        {{"offscreen", "wayland", "wayland-0", ":0"}, {}, false},
        {{"", "wayland", "wayland-0", ":0"}, {"-platform", "wayland"}, false},
        {{"", "wayland", "wayland-0", ":0"}, {"--platform=wayland"}, false},
        {{"", "", "", ":0"}, {}, false},
        {{"", "tty", "", ""}, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ShouldUseXcb(c.env, c.arguments), c.want)
            << c.env.qpaPlatform.toStdString() << " | " << c.env.sessionType.toStdString() << " | "
            << c.env.waylandDisplay.toStdString() << " | " << c.env.x11Display.toStdString() << " | "
            << c.arguments.join(' ').toStdString();
}

}  // namespace
