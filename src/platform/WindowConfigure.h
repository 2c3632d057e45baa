#pragma once
// The window manager's configure notifications of one native window.
//
// A reparenting window manager frames a window as it maps it and then tells the
// window where it stands (a ConfigureNotify, real or sent by the manager). The first
// such notification after a show is the sign that the manager has placed the window;
// every later one is a move or resize made by someone (the user's Alt+drag, a tool),
// or the manager's answer to a move the program asked for.
//
// ConfigureWatch filters the application's native events (X11 through xcb) and
// signals configured() for each ConfigureNotify of the watched window id, numbered in
// the order they arrive. A notification sent by the manager gives the window's place
// on the screen; one of the X server's gives it within the window's parent (the
// frame). On other platforms (offscreen tests) it never signals. GUI thread only:
// native events are delivered on it, before Qt itself handles them, so a receiver
// that wants Qt's new geometry must look after the event has been handled (a queued
// call).

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>
#include <optional>

namespace platform {

class ConfigureWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Installs itself on the running QCoreApplication; watches no window yet.
    explicit ConfigureWatch(QObject* parent = nullptr);
    ~ConfigureWatch() override;

    // The native window id to report (0: none).
    void watch(unsigned long windowId) { window_ = windowId; }

    // Notifications of the watched window so far: the serial of the newest.
    quint64 noticesSeen() const { return seen_; }
    // True once any X11 event has passed: the notifications are real, and the
    // window's place can be asked of the X server.
    bool onX11() const { return onX11_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // serial counts from 1; fromManager: sent by the window manager (place on the
    // screen), else the X server's (place within the parent).
    void configured(quint64 serial, bool fromManager, QPoint place);

private:
    unsigned long window_ = 0;
    quint64 seen_ = 0;
    bool onX11_ = false;
};

}  // namespace platform
