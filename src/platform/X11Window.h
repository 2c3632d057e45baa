#pragma once
// Whether a native X11 window id names a window that video can be drawn into.

namespace platform {

// True when an X display can be opened ($DISPLAY) and id names an existing window on
// it. False for 0, for a stale id and when there is no display (offscreen runs).
// Caller's thread only.
bool IsUsableX11Window(unsigned long id);

}  // namespace platform
