#include "platform/X11Window.h"

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {
namespace {

int g_lastError = 0;

int RecordError(Display*, XErrorEvent* event) {
    g_lastError = event->error_code;
    return 0;
}

// A connection of its own for each question (about a millisecond): a connection kept
// open would end the process with an I/O error once its server is gone. True when
// ask succeeded and the server reported no error (a stale id gives BadWindow).
template <typename Ask>
bool AskServer(unsigned long id, Ask ask) {
    if (id == 0) return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    g_lastError = 0;
    XErrorHandler previous = XSetErrorHandler(RecordError);
    const Status ok = ask(display, static_cast<Window>(id));
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return ok != 0 && g_lastError == 0;
}

}  // namespace

bool IsUsableX11Window(unsigned long id) {
    return AskServer(id, [](Display* display, Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, window, &attributes);
    });
}

std::optional<QPoint> ScreenPlaceOf(unsigned long windowId) {
    int x = 0, y = 0;
    const bool ok = AskServer(windowId, [&x, &y](Display* display, Window window) {
        Window child = 0;
        return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    });
    if (!ok) return std::nullopt;
    return QPoint(x, y);
}

void WaitForXServer(xcb_connection_t* connection) {
    if (!connection) return;
    // Any request with a reply: the server answers it after all the earlier ones.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace platform
