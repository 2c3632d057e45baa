#include "platform/X11Window.h"

#include <X11/Xlib.h>

namespace platform {
namespace {

int g_lastError = 0;

int RecordError(Display*, XErrorEvent* event) {
    g_lastError = event->error_code;
    return 0;
}

}  // namespace

// A connection of its own for each question (about a millisecond): a connection kept
// open would end the process with an I/O error once its server is gone.
bool IsUsableX11Window(unsigned long id) {
    if (id == 0) return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    g_lastError = 0;
    XErrorHandler previous = XSetErrorHandler(RecordError);
    XWindowAttributes attributes;
    const Status ok = XGetWindowAttributes(display, static_cast<Window>(id), &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return ok != 0 && g_lastError == 0;
}

}  // namespace platform
