#pragma once
// The GUI library's font list (each family and style, built from the font
// configuration: about 2 ms) filled on a thread of its own while the windows are
// built. The GUI thread's first text finds it filled, or waits for the rest of it.

#include <thread>

// Begins the filling, once the configuration's warm-up (platform/FontWarmUp.h) has
// ended: a second load beside it would do the same work again. The application object
// must exist, and outlive the thread returned (it joins when it goes).
std::jthread FillFontListAhead();
