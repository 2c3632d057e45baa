#include "platform/WindowConfigure.h"

#include <QCoreApplication>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace platform {

ConfigureWatch::ConfigureWatch(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
}

ConfigureWatch::~ConfigureWatch() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool ConfigureWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !message) return false;
    onX11_ = true;
    if (window_ == 0) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client (the manager's own notice).
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
    if (configure->window == window_)
        emit configured(++seen_, (event->response_type & 0x80) != 0, QPoint(configure->x, configure->y));
    return false;   // Qt handles the event as ever
}

namespace {
int g_lastError = 0;

int RecordError(Display*, XErrorEvent* event) {
    g_lastError = event->error_code;
    return 0;
}
}  // namespace

// A connection of its own for the question: a connection kept open would end the
// process with an I/O error once its server is gone.
std::optional<QPoint> ScreenPlaceOf(unsigned long windowId) {
    if (windowId == 0) return std::nullopt;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    g_lastError = 0;
    XErrorHandler previous = XSetErrorHandler(RecordError);
    int x = 0, y = 0;
    Window child = 0;
    const Status ok = XTranslateCoordinates(display, static_cast<Window>(windowId), DefaultRootWindow(display), 0, 0,
                                            &x, &y, &child);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    if (!ok || g_lastError != 0) return std::nullopt;
    return QPoint(x, y);
}

}  // namespace platform
