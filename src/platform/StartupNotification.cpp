/*
 * Carries the launcher's id from the environment to Qt's X11 platform.
 */
#include "platform/StartupNotification.h"

#include <QtGlobal>
#include <QtGui/private/qtx11extras_p.h>

namespace platform {

QByteArray TakeStartupNotificationId() {
    QByteArray id = qgetenv("DESKTOP_STARTUP_ID");
    // A variable set to nothing gives an empty id, not a null one, so it too is removed.
    if (!id.isNull()) qunsetenv("DESKTOP_STARTUP_ID");
    return id;
}

void PassStartupNotificationId(const QByteArray& id) {
    if (id.isEmpty() || !QX11Info::isPlatformX11()) return;
    QX11Info::setNextStartupId(id);
}

}  // namespace platform
