// AppPath: the folder of the running program file without a trailing "/", and the
// override the tests use.

#include "common/AppPath.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(AppPathTest, FolderOfTheProgramFile) {
    OverrideAppPath(QString());
    char exe[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const QString folder = QFileInfo(QString::fromLocal8Bit(exe, n)).absolutePath();
    EXPECT_EQ(AppPath(), folder);
    EXPECT_FALSE(AppPath().endsWith('/'));
    EXPECT_TRUE(QFileInfo::exists(AppPath() + "/" + QFileInfo(QString::fromLocal8Bit(exe, n)).fileName()));
}

TEST(AppPathTest, OverrideDropsTrailingSlashes) {
    OverrideAppPath("/tmp/tindrel-app//");
    EXPECT_EQ(AppPath(), "/tmp/tindrel-app");
    OverrideAppPath(QString());
    EXPECT_NE(AppPath(), "/tmp/tindrel-app");
}

}  // namespace
