#pragma once
// The place a top-level window is shown at, held until the window manager has said
// where the window stands.
//
// A reparenting window manager frames a window as it maps it and then tells it its
// place in configure notices. The first notice may be read as the frame's inner
// offset instead of the place; asking once more for the shown place makes the manager
// state the real one. The manager may refuse that place (a place off the screen) and
// answer with the place the window keeps. Qt drops such an answer when it repeats the
// place Qt last took, and goes on reporting the refused place as the window's: so the
// answer is taken here and handed back as a move to where the window really stands.
//
// Notices reach the hold one by one, after Qt has taken them, numbered in the order
// they arrived (serial 1, 2, ...). A slow program finds several at once; only the
// newest counts, since the state Qt reports is already past the older ones. Plain
// logic: the caller moves the window. Places are in pixels, on the screen.

#include <QPoint>
#include <optional>

struct ConfigureNotice {
    quint64 serial = 0;        // arrival order, from 1
    bool fromManager = false;   // sent by the window manager: its place is on the screen
    QPoint place;               // the window's place as the notice gives it
};

class ShownPlaceHold {
public:
    // The window is shown at `at`: held until the manager has said where it stands.
    void shown(QPoint at);

    // A notice, seen after Qt has taken every notice up to `newest`; widgetPlace is
    // the window's place as Qt reports it now. Returns the place to move the window
    // to (the shown place asked for once more, or the manager's answer), or nothing.
    std::optional<QPoint> noticed(const ConfigureNotice& notice, quint64 newest, QPoint widgetPlace);

    // True once the manager's word on the place has been taken (and before any show):
    // the window's reported place is where it stands.
    bool settled() const { return phase_ == Phase::Settled; }

private:
    enum class Phase { Settled, Holding, Asking };
    Phase phase_ = Phase::Settled;
    QPoint shownAt_;
};
