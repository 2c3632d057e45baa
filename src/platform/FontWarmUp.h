#pragma once
// The font configuration (the system's font settings and font list, about 7 ms to
// read) loaded on a thread of its own while the program sets up its window, so the
// first text the window measures or draws does not wait for it.

namespace platform {

// Starts the loading once; later calls do nothing. The loading ends by itself; the
// GUI library reads the same configuration (from memory then) when it first needs
// a font. The loading reads the environment throughout (getenv): every change to the
// environment must come before this call.
void WarmUpFonts();

// Returns once a started loading has ended; at once when none was started.
void WaitForFontWarmUp();

}  // namespace platform
