// Where the state lives: the per-user folder from the environment, and a writable
// program folder that keeps everything beside the program. (A folder its user may
// not write, the installed case, is run for real by the end-to-end install test as an
// unprivileged user.)

#include "platform/StateFolder.h"

#include "TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(StateFolder, UserFolderFromTheEnvironment) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::string want;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/tindrel"},
        {"/data/", "/home/u", "/data//tindrel"},
        {nullptr, "/home/u", "/home/u/.local/share/tindrel"},
        {"", "/home/u", "/home/u/.local/share/tindrel"},
        {"relative/data", "/home/u", "/home/u/.local/share/tindrel"},   // not absolute: ignored
        {nullptr, "", ""},
        {nullptr, "home/u", ""},
        {nullptr, nullptr, ""},
        {"/data", nullptr, "/data/tindrel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::UserDataFolder(c.xdgDataHome, c.home), c.want)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " | " << (c.home ? c.home : "(unset)");
}

TEST(StateFolder, WritableProgramFolderKeepsTheState) {
    TestEnv env;
    std::string folder;
    ASSERT_TRUE(platform::StateFolder(env.appDir().toStdString(), folder));
    EXPECT_EQ(folder, env.appDir().toStdString());
    // Nothing made in the per-user folder.
    EXPECT_FALSE(QDir(env.dataDir() + "/tindrel").exists());
}

}  // namespace
