#pragma once
// Questions about a native X11 window, each asked of the X server on a connection of
// its own: whether video can be drawn into it, where it stands on the screen. And a
// wait on the GUI library's own connection.

#include <QPoint>
#include <optional>

struct xcb_connection_t;   // the GUI library's connection to the X server

namespace platform {

// True when an X display can be opened ($DISPLAY) and id names an existing window on
// it. False for 0, for a stale id and when there is no display (offscreen runs).
// Caller's thread only.
bool IsUsableX11Window(unsigned long id);

// Where the native window's top-left corner stands on the screen now (about a
// millisecond). Nothing when there is no display or the id names no window.
std::optional<QPoint> ScreenPlaceOf(unsigned long windowId);

// Returns once the X server has handled every request sent so far on the connection
// (one round trip): a picture just flushed is then on the screen, or with the
// compositor. Nothing for a null connection.
void WaitForXServer(xcb_connection_t* connection);

}  // namespace platform
