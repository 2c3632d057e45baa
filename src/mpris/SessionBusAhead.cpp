#include "mpris/SessionBusAhead.h"

#include <QDBusConnection>

namespace mpris {

SessionBusAhead::SessionBusAhead()
    : thread_([] {
          // The connection is shared by the process: the first asker makes it, later
          // askers (on any thread) get it, or wait for it while it is being made.
          (void)QDBusConnection::sessionBus();
      }) {}

SessionBusAhead::~SessionBusAhead() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace mpris
