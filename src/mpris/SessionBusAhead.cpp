#include "mpris/SessionBusAhead.h"

#include <QDBusConnection>

namespace mpris {

std::jthread ConnectSessionBusAhead() {
    // The connection is shared by the process: the first asker makes it, later askers
    // (on any thread) get it, or wait for it while it is being made.
    return std::jthread([] { (void)QDBusConnection::sessionBus(); });
}

}  // namespace mpris
