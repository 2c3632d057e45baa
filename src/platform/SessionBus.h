#pragma once
// The desktop session's message bus (D-Bus) as this process finds it.
//
// With no bus in the environment, the D-Bus library "autolaunches": it forks and runs
// dbus-launch to find or start a bus for the X display. The GUI library's
// accessibility bridge asks for the session bus at the first text a control shows, on
// the GUI thread, so that fork (about 2 ms in the player's process) delays every
// start in a session without a bus, even where dbus-launch is not installed and the
// attempt cannot succeed.

#include <QString>

namespace platform {

struct SessionBusEnvironment {
    QString address;             // DBUS_SESSION_BUS_ADDRESS
    bool userBusSocket = false;  // $XDG_RUNTIME_DIR/bus exists
};

// The address this process is given when no session bus exists and none can be
// started: not an address of any transport, so a connection fails at once.
inline constexpr char kNoSessionBus[] = "disabled:";

// True when the session names a bus (an address other than kNoSessionBus) or has the
// user's bus socket. Without either, the player itself never connects (it would make
// the library start a bus).
bool SessionBusAdvertised(const SessionBusEnvironment& environment);

// True when a connection would autolaunch and the autolaunch cannot succeed: no bus
// advertised, no address given at all, and no dbus-launch to run.
bool BusLaunchCannotSucceed(const SessionBusEnvironment& environment, bool launchHelperFound);

// The environment of this process.
SessionBusEnvironment ReadSessionBusEnvironment();

// Before the application object, and before the process's first thread (it writes the
// environment): when BusLaunchCannotSucceed, sets DBUS_SESSION_BUS_ADDRESS to
// kNoSessionBus for this process (and what it starts), so no connection forks to try.
// Anywhere else the environment is left as it is.
void SkipBusLaunchThatCannotSucceed();

}  // namespace platform
