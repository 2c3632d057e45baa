#pragma once
// The GUI library's font list (each family and style, built from the font
// configuration: about 2 ms) filled on a thread of its own while the windows are
// built. The GUI thread's first text finds it filled, or waits for the rest of it.

#include <thread>

class FontListAhead {
public:
    // Begins the filling, once the configuration's warm-up (platform/FontWarmUp.h)
    // has ended: a second load beside it would do the same work again. The
    // application object must exist.
    FontListAhead();
    // Waits for the thread, so none outlives the application object.
    ~FontListAhead();

    FontListAhead(const FontListAhead&) = delete;
    FontListAhead& operator=(const FontListAhead&) = delete;

private:
    std::thread thread_;
};
