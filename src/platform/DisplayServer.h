#pragma once
// The window system the player runs on. The video window draws into a native X11
// window (platform/X11Window.h), so in a Wayland session the player runs on XWayland
// through Qt's xcb platform, unless the user chose a platform.

#include <QByteArray>
#include <QStringList>

#include <thread>

namespace platform {

struct DisplayEnvironment {
    QString qpaPlatform;      // QT_QPA_PLATFORM
    QString sessionType;      // XDG_SESSION_TYPE
    QString waylandDisplay;   // WAYLAND_DISPLAY
    QString x11Display;       // DISPLAY
    QString pluginPath;       // QT_PLUGIN_PATH
    QString platformPluginPath;  // QT_QPA_PLATFORM_PLUGIN_PATH
};

// True when the session is Wayland (XDG_SESSION_TYPE "wayland" or a WAYLAND_DISPLAY),
// XWayland is there (a DISPLAY), and the user named no platform (no QT_QPA_PLATFORM,
// no -platform among the arguments).
bool ShouldUseXcb(const DisplayEnvironment& environment, const QStringList& arguments);

// Reads the environment and, when ShouldUseXcb, sets QT_QPA_PLATFORM to "xcb" for the
// application about to be made. It changes the environment: it must run before the
// process starts its first thread.
void ChooseDisplayPlatform(int argc, char** argv);


// True when the GUI library is sure to load its X11 platform plugin from its own
// plugin folder: xcb is the named platform (QT_QPA_PLATFORM, as ChooseDisplayPlatform
// left it), or none is named and the session is X11 (a DISPLAY, no Wayland session);
// and neither the environment nor the arguments name another plugin folder or
// platform.
bool LoadsXcbFromPluginFolder(const DisplayEnvironment& environment, const QStringList& arguments);

// Loads the shared library at `path`, and the libraries it needs, on a thread of its
// own; the library stays loaded for the rest of the run. A path that does not load
// is left to whoever loads it next, with its own error. The thread ends by itself.
std::jthread LoadLibraryAhead(QByteArray path);

// The X11 platform plugin takes the GUI library about 2 ms to load (twenty libraries
// mapped and bound), early in the application object's set-up: when
// LoadsXcbFromPluginFolder, it is loaded ahead by LoadLibraryAhead, after
// ChooseDisplayPlatform and before the application object, whose own load then finds
// it in place. Otherwise nothing starts (the thread returned is empty). The thread
// reads the environment (the libraries' set-up): no change to it may follow.
std::jthread LoadDisplayPluginAhead(int argc, char** argv);

}  // namespace platform
