#pragma once
// The session bus connection made on a thread of its own while the windows are built.
// The GUI library's accessibility bridge asks for that connection the first time a
// control's text is set, and waits for it on the GUI thread: the connection thread's
// start and a connection to the bus daemon (or, with no bus, the attempt refused).
// Begun ahead, the bridge finds the connection made, or waits only for what is left
// of it; the media-player service uses the same connection after the first paint.

#include <thread>

namespace mpris {

// Begins the connection. The application object must exist, and outlive the thread
// returned (it joins when it goes).
std::jthread ConnectSessionBusAhead();

}  // namespace mpris
