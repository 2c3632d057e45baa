#pragma once
// The desktop launcher's startup notification (the busy pointer or taskbar entry shown
// until the program's first window appears), handed to the GUI library without a late
// write to the environment. A library of its own (tindrel_startup_notification): it
// uses the GUI library's X11 part, which only the player links.

#include <QByteArray>

namespace platform {

// The startup-notification id a desktop launcher gave this process (DESKTOP_STARTUP_ID),
// taken out of the environment; empty when there is none. The GUI library's X11 platform
// removes the variable itself while the application object is made, when its own event
// thread (and the player's threads started before it) already run; taken here, before
// the first thread, the environment is never written beside a reader. Programs the
// player starts do not inherit the id either, as with the library's own removal.
QByteArray TakeStartupNotificationId();

// Once the application object exists: hands an id from TakeStartupNotificationId to the
// X11 platform, which then does what it does with an id found in the environment (the
// windows carry it, and the first one shown ends the launcher's busy notice). Nothing
// for an empty id or on another platform.
void PassStartupNotificationId(const QByteArray& id);

}  // namespace platform
