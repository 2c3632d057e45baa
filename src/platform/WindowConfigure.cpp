#include "platform/WindowConfigure.h"

#include <QCoreApplication>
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

}  // namespace platform
