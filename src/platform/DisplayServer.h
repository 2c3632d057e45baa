#pragma once
// The window system the player runs on. The video window draws into a native X11
// window (platform/X11Window.h), so in a Wayland session the player runs on XWayland
// through Qt's xcb platform, unless the user chose a platform.

#include <QStringList>

namespace platform {

struct DisplayEnvironment {
    QString qpaPlatform;      // QT_QPA_PLATFORM
    QString sessionType;      // XDG_SESSION_TYPE
    QString waylandDisplay;   // WAYLAND_DISPLAY
    QString x11Display;       // DISPLAY
};

// True when the session is Wayland (XDG_SESSION_TYPE "wayland" or a WAYLAND_DISPLAY),
// XWayland is there (a DISPLAY), and the user named no platform (no QT_QPA_PLATFORM,
// no -platform among the arguments).
bool ShouldUseXcb(const DisplayEnvironment& environment, const QStringList& arguments);

// Reads the environment and, when ShouldUseXcb, sets QT_QPA_PLATFORM to "xcb" for the
// application about to be made.
void ChooseDisplayPlatform(int argc, char** argv);

}  // namespace platform
