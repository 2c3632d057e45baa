#include "platform/InstanceLock.h"

#include "TestEnv.h"

#include <QProcess>
#include <QThread>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Another process holds the lock (util-linux's flock keeps it while its command runs).
TEST(InstanceLock, SecondHolderIsToldAndTheLockFreesWithItsProcess) {
    TestEnv env;
    const QString lock = env.appDir() + "/tindrel.lock";
    if (QStandardPaths::findExecutable("flock").isEmpty()) GTEST_SKIP() << "flock(1) missing";
    // -o: only the flock process itself holds the lock, so ending it frees the lock.
    QProcess holder;
    holder.start("flock", {"-n", "-o", lock, "sleep", "10"});
    ASSERT_TRUE(holder.waitForStarted(5000));
    for (int i = 0; i < 250; ++i) {   // until the holder has taken it
        QProcess probe;
        probe.start("flock", {"-n", lock, "true"});
        probe.waitForFinished(5000);
        if (probe.exitCode() != 0) break;
        QThread::msleep(20);
    }
    EXPECT_EQ(platform::AcquireInstanceLock(lock), platform::LockResult::HeldByOther);
    holder.kill();
    holder.waitForFinished();
    EXPECT_EQ(platform::AcquireInstanceLock(lock), platform::LockResult::Acquired);
    // Now this process holds it: a second holder is refused.
    QProcess second;
    second.start("flock", {"-n", lock, "true"});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_NE(second.exitCode(), 0);
    platform::ReleaseInstanceLock();
    second.start("flock", {"-n", lock, "true"});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
}

TEST(InstanceLock, AnUnopenableLockFileIsUnavailable) {
    EXPECT_EQ(platform::AcquireInstanceLock("/proc/no-such-folder/tindrel.lock"), platform::LockResult::Unavailable);
}

}  // namespace
