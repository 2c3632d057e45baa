// ReadClassesValue and RegisterFileType over a private XDG tree: the file-class paths
// they read as, what an association writes, and what it never touches.

#include "XdgTree.h"
#include "common/AppPath.h"
#include "platform/DesktopFiles.h"
#include "shell/Module1.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Exercises file associations against desktop entries, MIME defaults and a MIME cache kept in a
// tree of the test's own. Tests plant such files or call RegisterFileType with a record from the
// fixture, then read the result back through ReadClassesValue or look at the raw files. GoogleTest
// builds a new fixture, and with it a new tree, for each test, so registrations do not carry over.
// The program path override and PATH live outside the fixture, so a test that changes either puts
// it back itself.
class Module1 : public ::testing::Test {
protected:
    XdgTree xdg;

    // The extension goes in exactly as given, so a test can pass "mp3" and leave the dot to
    // RegisterFileType. The single command belongs to the single verb Open; a test that needs a
    // record without Open replaces Verbs afterwards.
    FileTypeRecord Record(const QString& ext, const QString& cls, const QString& description) const {
        FileTypeRecord r;
        r.Verbs = {"Open"};
        r.Commands = {AssociationCommand()};
        r.Extension = ext;
        r.ClassName = cls;
        r.Description = description;
        r.ContentType = kAssociationContentType;
        return r;
    }
};

TEST_F(Module1, TheCommandIsTheProgramBesideThePlayerWithThePath) {
    EXPECT_EQ(AssociationCommand(), AppPath() + "/tindrel %F");
    // The space in "my apps" is what brings in the quotes. They enclose the program path only, and
    // %F stays outside them.
    OverrideAppPath(xdg.env.root() + "/my apps");
    EXPECT_EQ(AssociationCommand(), "\"" + xdg.env.root() + "/my apps/tindrel\" %F");
    OverrideAppPath(xdg.env.appDir());
}

TEST_F(Module1, ClassPathsReadAsTheDesktopsFiles) {
    xdg.installOtherProgram("other.desktop", "Other Player", "/usr/bin/other %U");
    XdgTree::write(xdg.userMimeApps(), "[Default Applications]\naudio/mpeg=other.desktop\n");
    // Each row is a path and a value name, then the expected text; an empty value name asks for
    // the default value. For example, ".mp3" maps to audio/mpeg, whose default is other.desktop,
    // so it reads as "other" without the suffix.
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{".mp3", ""}, "other"},
        {{".mp3", "Content Type"}, "audio/mpeg"},
        {{".mp3", "content type"}, "audio/mpeg"},
        {{".wav", ""}, ""},                          // known, no default
        {{".wax", ""}, ""},                          // unknown to the MIME database
        {{"other", ""}, "Other Player"},
        {{"other\\shell\\open\\command", ""}, "/usr/bin/other %U"},
        {{"other\\Shell\\Open\\Command", ""}, "/usr/bin/other %U"},
        {{"other\\shell\\print\\command", ""}, ""},
        {{"other", "Comment"}, ""},                  // only default values exist
        {{"missing", ""}, ""},
        {{"", ""}, ""},
        {{"\\shell\\open\\command", ""}, ""},
    };
    for (const auto& [args, value] : cases)
        EXPECT_EQ(ReadClassesValue(args.first, args.second), value) << args.first << " / " << args.second;
}

TEST_F(Module1, AnotherProgramThatOpensTheTypeWithoutADefaultIsItsClass) {
    // Installed entries that list the type, as the desktop's cache has them.
    xdg.installOtherProgram("other.desktop", "Other Player", "/usr/bin/other %U");
    // No default is set here, so the class can come only from this cache line. It names audio/mpeg
    // alone, which is why .wav stays empty below.
    XdgTree::write(xdg.systemData() + "/applications/mimeinfo.cache", "[MIME Cache]\naudio/mpeg=other.desktop;\n");
    EXPECT_EQ(ReadClassesValue(".mp3", ""), "other");
    EXPECT_EQ(ReadClassesValue(".wav", ""), "");
    // Our registration becomes the default; the other program's files stay as they were.
    const QByteArray cacheBefore = XdgTree::read(xdg.systemData() + "/applications/mimeinfo.cache");
    RegisterFileType(Record(".mp3", "AmbrelTone_.mp3", "Songs"));
    EXPECT_EQ(ReadClassesValue(".mp3", ""), "AmbrelTone_.mp3");
    EXPECT_EQ(XdgTree::read(xdg.systemData() + "/applications/mimeinfo.cache"), cacheBefore);
}

TEST_F(Module1, TheDesktopsCacheIsRebuiltWhenItsToolIsInstalled) {
    const QString cache = xdg.userApplications() + "/mimeinfo.cache";
    const QByteArray path = qgetenv("PATH");
    // Where the tool is missing this half is skipped, and the half below still runs.
    if (!QStandardPaths::findExecutable("update-desktop-database").isEmpty()) {
        RegisterFileType(Record(".mp3", "AmbrelTone_.mp3", "Songs"));
        const QByteArray rebuilt = XdgTree::read(cache);
        EXPECT_TRUE(rebuilt.contains("[MIME Cache]")) << rebuilt.constData();
        EXPECT_TRUE(rebuilt.contains("audio/mpeg=AmbrelTone_.mp3.desktop;")) << rebuilt.constData();
        // The rebuilt cache has to go, or the last check would find this one and say nothing about
        // the second registration.
        QFile::remove(cache);
    }
    // Without the tool (a PATH that has none): the association is written all the same.
    qputenv("PATH", (xdg.env.root() + "/no-tools").toUtf8());
    RegisterFileType(Record(".wav", "AmbrelTone_.wav", "Waves"));
    // PATH belongs to the whole process, so it is restored right after the one call that must run
    // without the tool.
    qputenv("PATH", path);
    EXPECT_EQ(ReadClassesValue(".wav", ""), "AmbrelTone_.wav");
    EXPECT_EQ(ReadClassesValue("AmbrelTone_.wav", ""), "Waves");
    EXPECT_FALSE(QFileInfo::exists(cache));
}

// Tests both sides of the limit: 255 characters come back whole, while 256 give an empty string
// and not a shortened one. The class text here is the Comment, although the entry also has the
// Name "L".
TEST_F(Module1, AValueOfMoreThan255CharactersReadsAsEmpty) {
    XdgTree::write(xdg.userApplications() + "/long.desktop",
                   "[Desktop Entry]\nType=Application\nName=L\nComment=" + QByteArray(255, 'c') +
                       "\nExec=" + QByteArray(256, 'e') + "\n");
    EXPECT_EQ(ReadClassesValue("long", ""), QString(255, 'c'));
    EXPECT_EQ(ReadClassesValue("long\\shell\\open\\command", ""), "");
}

TEST_F(Module1, RegisteringWritesOurEntryAndTheDefault) {
    RegisterFileType(Record("mp3", "AmbrelTone_.mp3", "My music"));   // the dot is put in front
    EXPECT_EQ(ReadClassesValue(".mp3", ""), "AmbrelTone_.mp3");
    EXPECT_EQ(ReadClassesValue("AmbrelTone_.mp3", ""), "My music");
    EXPECT_EQ(ReadClassesValue("AmbrelTone_.mp3\\shell\\open\\command", ""), AssociationCommand());
    EXPECT_TRUE(IsOwnClass("AmbrelTone_.mp3"));
    // The same class for a second extension: one entry opens both.
    RegisterFileType(Record(".wav", "AmbrelTone_.mp3", "Both"));
    EXPECT_EQ(ReadClassesValue(".wav", ""), "AmbrelTone_.mp3");
    // The second registration adds its type after the first one and keeps both, whereas the
    // description checked next is replaced.
    EXPECT_EQ(platform::DesktopEntryValue("AmbrelTone_.mp3.desktop", "MimeType"), "audio/mpeg;audio/x-wav;");
    EXPECT_EQ(ReadClassesValue("AmbrelTone_.mp3", ""), "Both");
}

TEST_F(Module1, NothingIsWrittenForAnUnknownTypeOrAnotherProgramsClass) {
    RegisterFileType(Record(".wax", "AmbrelTone_.wax", "d"));
    EXPECT_FALSE(QFileInfo::exists(xdg.userApplications() + "/AmbrelTone_.wax.desktop"));
    EXPECT_FALSE(QFileInfo::exists(xdg.userMimeApps()));

    const QString other = xdg.installOtherProgram("other.desktop", "Other Player", "/usr/bin/other %U");
    const QByteArray otherBytes = XdgTree::read(other);
    RegisterFileType(Record(".mp3", "other", "Taken over"));
    EXPECT_EQ(XdgTree::read(other), otherBytes);
    EXPECT_FALSE(QFileInfo::exists(xdg.userApplications() + "/other.desktop"));   // no copy shadows it
    // Refusing the class must also leave the default unset, otherwise .mp3 would point at a
    // program that was never registered for it.
    EXPECT_FALSE(QFileInfo::exists(xdg.userMimeApps()));
    EXPECT_FALSE(IsOwnClass("other"));

    FileTypeRecord noOpen = Record(".mp3", "AmbrelTone_.mp3", "d");
    // The command is still in the record, so the missing Open verb alone must stop the entry from
    // being written.
    noOpen.Verbs = {"Print"};
    RegisterFileType(noOpen);
    EXPECT_FALSE(QFileInfo::exists(xdg.userApplications() + "/AmbrelTone_.mp3.desktop"));
}

}  // namespace
