#include "platform/X11Window.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

int g_lastError = 0;

int RecordError(Display*, XErrorEvent* event) {
    g_lastError = event->error_code;
    return 0;
}

// One connection, kept for the life of the process and reopened when $DISPLAY names
// another server (tests start their own).
Display* SharedDisplay() {
    static Display* display = nullptr;
    static std::string name;
    const char* env = std::getenv("DISPLAY");
    const std::string wanted = env ? env : "";
    if (display && wanted == name) return display;
    if (display) XCloseDisplay(display);
    display = nullptr;
    name = wanted;
    if (!wanted.empty()) display = XOpenDisplay(wanted.c_str());
    return display;
}

}  // namespace

bool IsUsableX11Window(unsigned long id) {
    if (id == 0) return false;
    Display* display = SharedDisplay();
    if (!display) return false;
    XSync(display, False);
    g_lastError = 0;
    XErrorHandler previous = XSetErrorHandler(RecordError);
    XWindowAttributes attributes;
    const Status ok = XGetWindowAttributes(display, static_cast<Window>(id), &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    return ok != 0 && g_lastError == 0;
}

}  // namespace platform
