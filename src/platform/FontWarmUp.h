#pragma once
// The font configuration (the system's font settings and font list, about 7 ms to
// read) loaded on a thread of its own while the program sets up its window, so the
// first text the window measures or draws does not wait for it.

#include <thread>

namespace platform {

// Starts the loading once; later calls do nothing. The loading ends by itself; the
// GUI library reads the same configuration (from memory then) when it first needs
// a font.
void WarmUpFonts();

// The GUI library's own font list (each family and style, built from that
// configuration: about 2 ms) filled on a thread of its own while the windows are
// built. The GUI thread's first text finds it filled, or waits for the rest of it.
class FontListAhead {
public:
    // Begins the filling; the application object must exist.
    FontListAhead();
    // Waits for the thread, so none outlives the application object.
    ~FontListAhead();

    FontListAhead(const FontListAhead&) = delete;
    FontListAhead& operator=(const FontListAhead&) = delete;

private:
    std::thread thread_;
};

}  // namespace platform
