// Whether the session has a bus, and when the attempt to start one is skipped.

#include "platform/SessionBus.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::SessionBusEnvironment;

TEST(SessionBus, AdvertisedByAnAddressOrTheUserSocketAndNeverByTheNoBusMark) {
    struct Case {
        SessionBusEnvironment env;
        bool advertised;
    };
    const Case cases[] = {
        {{"unix:path=/run/user/1000/bus", false}, true},
        {{"unix:abstract=/tmp/dbus-x", true}, true},
        {{"", true}, true},
        {{"", false}, false},
        {{platform::kNoSessionBus, false}, false},
        {{platform::kNoSessionBus, true}, false},   // the mark wins: this process has no bus
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SessionBusAdvertised(c.env), c.advertised)
            << c.env.address.toStdString() << " | " << c.env.userBusSocket;
}

TEST(SessionBus, LaunchSkippedOnlyWhenNothingNamesABusAndNoHelperCouldStartOne) {
    struct Case {
        SessionBusEnvironment env;
        bool helper;
        bool skipped;
    };
    const Case cases[] = {
        {{"", false}, false, true},
        {{"", false}, true, false},    // the helper may find or start the display's bus
        {{"", true}, false, false},    // the user's bus
        {{"unix:path=/run/user/1000/bus", false}, false, false},
        {{platform::kNoSessionBus, false}, false, false},   // already marked
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::BusLaunchCannotSucceed(c.env, c.helper), c.skipped)
            << c.env.address.toStdString() << " | " << c.env.userBusSocket << " | " << c.helper;
}

// The mark is refused by the D-Bus library as it parses it (a bad address), before any
// attempt to reach or start a bus (which would fail as a spawn or a connect).
TEST(SessionBus, TheNoBusMarkIsRefusedAsAnAddressWithoutAnAttempt) {
    QDBusConnection connection =
        QDBusConnection::connectToBus(QString::fromLatin1(platform::kNoSessionBus), QStringLiteral("no-bus-probe"));
    EXPECT_FALSE(connection.isConnected());
    EXPECT_EQ(connection.lastError().type(), QDBusError::BadAddress) << connection.lastError().message().toStdString();
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus-probe"));
}

TEST(SessionBus, ANamedBusOrTheUserSocketLeavesTheEnvironmentAlone) {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    platform::SkipBusLaunchThatCannotSucceed();
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/nonexistent/bus");

    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QFile socketStandIn(folder.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(socketStandIn.open(QIODevice::WriteOnly));
    qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
    EXPECT_TRUE(platform::ReadSessionBusEnvironment().userBusSocket);
    platform::SkipBusLaunchThatCannotSucceed();
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));

    if (address.isNull()) qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    if (runtime.isNull()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", runtime);
}

}  // namespace
