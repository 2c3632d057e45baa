#pragma once
// The window manager's configure notifications of one native window.
//
// A reparenting window manager frames a window as it maps it and then tells the
// window where it stands (a ConfigureNotify, real or sent by the manager). The first
// such notification after a show is the sign that the manager has placed the window;
// every later one is a move or resize made by someone (the user's Alt+drag, a tool).
//
// ConfigureWatch filters the application's native events (X11 through xcb) and
// signals configured() for each ConfigureNotify of the watched window id. On other
// platforms (offscreen tests) it never signals. GUI thread only: native events are
// delivered on it, before Qt itself handles them, so a receiver that wants Qt's new
// geometry must look after the event has been handled (a queued call).

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace platform {

class ConfigureWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Installs itself on the running QCoreApplication; watches no window yet.
    explicit ConfigureWatch(QObject* parent = nullptr);
    ~ConfigureWatch() override;

    // The native window id to report (0: none).
    void watch(unsigned long windowId) { window_ = windowId; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void configured();

private:
    unsigned long window_ = 0;
};

}  // namespace platform
