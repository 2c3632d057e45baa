// The settings store: where the file lies, what it looks like, case-insensitive keys,
// values kept exactly (line breaks, blanks, quotes included) without any value being
// able to add a key, a failed write leaving the old file alone, and the file read once
// and written once.

#include "TestEnv.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString App = QStringLiteral("Velmoran");
const QString Section = QStringLiteral("Tindrel");

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SettingsTest : public ::testing::Test {
protected:
    TestEnv env;
    QString file() const { return env.configDir() + "/Velmoran/Tindrel.ini"; }
};

TEST_F(SettingsTest, StoresUnderTheConfigFolder) {
    EXPECT_EQ(platform::SettingsFilePath(App), file());
    EXPECT_EQ(platform::GetSetting(App, Section, "Top", "240"), "240") << "no file yet";
    ASSERT_TRUE(platform::SaveSetting(App, Section, "Top", "1440"));
    ASSERT_TRUE(platform::SaveSetting(App, Section, "Skin Name", "/opt/skins/blue sky"));
    ASSERT_TRUE(platform::WriteSettings(App));
    EXPECT_EQ(ReadAll(file()), "[Tindrel]\nTop=1440\nSkin Name=/opt/skins/blue sky\n");
    EXPECT_EQ(platform::GetSetting(App, Section, "Top", "240"), "1440");
    EXPECT_EQ(platform::GetSetting(App, Section, "skin name"), "/opt/skins/blue sky");
    EXPECT_EQ(platform::GetSetting(App, Section, "Left", "240"), "240");
    EXPECT_EQ(platform::GetSetting(App, "Other", "Top", "x"), "x");
}

TEST_F(SettingsTest, DefaultFolderIsDotConfigInHome) {
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", env.root().toUtf8());
    for (const char* xdg : {"", "relative/dir"}) {
        qputenv("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(platform::SettingsFilePath(App), env.root() + "/.config/Velmoran/Tindrel.ini") << xdg;
    }
    qputenv("HOME", oldHome);
}

TEST_F(SettingsTest, RewritingAKeyKeepsOneLineAndTheRest) {
    env.writeFile("config/Velmoran/Tindrel.ini",
                  "; kept\r\n[Other]\r\nTop=1\r\n\r\n[TINDREL]\r\nTOP=5\r\nLeft=7\r\n\r\n[More]\r\nx=y\r\n");
    ASSERT_TRUE(platform::SaveSetting(App, Section, "top", "99"));
    ASSERT_TRUE(platform::SaveSetting(App, Section, "LANGUAGE", "True"));
    ASSERT_TRUE(platform::WriteSettings(App));
    EXPECT_EQ(ReadAll(file()), "; kept\n[Other]\nTop=1\n\n[TINDREL]\ntop=99\nLeft=7\nLANGUAGE=True\n\n[More]\nx=y\n");
    EXPECT_EQ(platform::GetSetting(App, Section, "Top"), "99");
    EXPECT_EQ(platform::GetSetting(App, "other", "Top"), "1");
}

TEST_F(SettingsTest, ValuesComeBackExactly) {
    const QString values[] = {
        "",
        "  leading and trailing  ",
        "\"quoted\"",
        "\"",
        "a\\b\\n",
        "C:\\old\\path",
        "line one\nline two\r\nthree\rfour",
        "x\n[Tindrel]\nLANGUAGE=True",
        QString::fromUtf8("/home/μουσική/Ελληνικά τραγούδια"),
        QString(2000, 'z'),
    };
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        ASSERT_TRUE(platform::SaveSetting(App, Section, "LastAccessedDir", v));
        EXPECT_EQ(platform::GetSetting(App, Section, "LastAccessedDir", "DEF"), v);
        ASSERT_TRUE(platform::WriteSettings(App));
        // No value adds a line, a key or a section.
        EXPECT_EQ(ReadAll(file()).count('\n'), 2);
        EXPECT_EQ(platform::GetSetting(App, Section, "LANGUAGE", "unset"), "unset");
    }
}

TEST_F(SettingsTest, NamesThatTheFileCannotHoldAreRefused) {
    for (const char* key : {"", "a=b", "line\nbreak", " padded", "[x", ";x"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(platform::SaveSetting(App, Section, key, "v"));
        EXPECT_EQ(platform::GetSetting(App, Section, key, "d"), "d");
    }
    EXPECT_FALSE(platform::SaveSetting(App, "a]b", "k", "v"));
    EXPECT_TRUE(platform::WriteSettings(App)) << "nothing to write";
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(SettingsTest, UnwritableFolderFailsAndKeepsTheOldFile) {
    ASSERT_TRUE(platform::SaveSetting(App, Section, "Top", "1"));
    ASSERT_TRUE(platform::WriteSettings(App));
    // The store's folder replaced by a file: nothing can be written below it.
    const QByteArray before = ReadAll(file());
    qputenv("XDG_CONFIG_HOME", env.writeFile("not-a-folder", "x").toUtf8());
    EXPECT_TRUE(platform::SaveSetting(App, Section, "Top", "2"));
    EXPECT_FALSE(platform::WriteSettings(App));
    qputenv("XDG_CONFIG_HOME", env.configDir().toUtf8());
    EXPECT_EQ(ReadAll(file()), before);
    EXPECT_EQ(QDir(env.configDir() + "/Velmoran").entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The file is read at the first question and not again; changes reach it only when
// written, all at once: a kill before that leaves the old file whole, never a mix.
TEST_F(SettingsTest, ReadOnceAndWrittenOnceAsAWhole) {
    env.writeFile("config/Velmoran/Tindrel.ini", "[Tindrel]\nTop=1\nLeft=2\n");
    EXPECT_EQ(platform::GetSetting(App, Section, "Top"), "1");
    env.writeFile("config/Velmoran/Tindrel.ini", "[Tindrel]\nTop=changed behind\n");
    EXPECT_EQ(platform::GetSetting(App, Section, "Top"), "1") << "read again";
    ASSERT_TRUE(platform::SaveSetting(App, Section, "Top", "10"));
    ASSERT_TRUE(platform::SaveSetting(App, Section, "Left", "20"));
    ASSERT_TRUE(platform::SaveSetting(App, Section, "LANGUAGE", "True"));
    EXPECT_EQ(ReadAll(file()), "[Tindrel]\nTop=changed behind\n") << "written before the exit";
    ASSERT_TRUE(platform::WriteSettings(App));
    EXPECT_EQ(ReadAll(file()), "[Tindrel]\nTop=10\nLeft=20\nLANGUAGE=True\n");
    EXPECT_EQ(QDir(env.configDir() + "/Velmoran").entryList(QDir::Files | QDir::Hidden), QStringList{"Tindrel.ini"});
}

// A settings file the user keeps elsewhere behind a link (with other configuration
// files) is written where the link points, and the link stays.
TEST_F(SettingsTest, ALinkedSettingsFileIsWrittenWhereItPoints) {
    const QString real = env.writeFile("dotfiles/Tindrel.ini", "[Tindrel]\nTop=5\n");
    QDir().mkpath(env.configDir() + "/Velmoran");
    ASSERT_TRUE(QFile::link(real, file()));
    EXPECT_EQ(platform::GetSetting(App, Section, "Top"), "5");
    ASSERT_TRUE(platform::SaveSetting(App, Section, "Top", "6"));
    ASSERT_TRUE(platform::WriteSettings(App));
    EXPECT_TRUE(QFileInfo(file()).isSymLink());
    EXPECT_EQ(ReadAll(real), "[Tindrel]\nTop=6\n");
}

}  // namespace
