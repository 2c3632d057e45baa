#include "platform/InstanceLock.h"

#include "TestEnv.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Another process holds the lock (util-linux's flock keeps it while its command runs).
TEST(InstanceLock, SecondHolderIsToldAndTheLockFreesWithItsProcess) {
    TestEnv env;
    const QString lock = env.appDir() + "/tindrel.lock";
    if (QStandardPaths::findExecutable("flock").isEmpty()) GTEST_SKIP() << "flock(1) missing";
    // -o: only the flock process itself holds the lock, so ending it frees the lock.
    // It says so on its output once it holds the lock (it waits for it, so a busy
    // machine cannot make it give up).
    QProcess holder;
    holder.start("flock", {"-o", lock, "sh", "-c", "echo locked; exec sleep 30"});
    ASSERT_TRUE(holder.waitForStarted(5000));
    while (!holder.canReadLine()) ASSERT_TRUE(holder.waitForReadyRead(10000)) << "the holder never took the lock";
    ASSERT_EQ(holder.readLine().trimmed(), "locked");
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
