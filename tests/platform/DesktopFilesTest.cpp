// The desktop's file classes in a private XDG tree: the MIME type of an extension, the
// default application from the mimeapps.list files in the desktop's order, the
// program's own desktop entries, and the rewrite of mimeapps.list that keeps every
// other line byte for byte.

#include "XdgTree.h"
#include "platform/DesktopFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace platform;

namespace {

// GoogleTest builds a new fixture object for every test, so each test gets its own XdgTree and no
// list or entry planted by one test is there for the next. The tests plant files through xdg, call
// the platform functions, and compare the answer or the bytes left on disk.
class DesktopFiles : public ::testing::Test {
protected:
    // Protected rather than private because each TEST_F body is compiled into a class derived from
    // this one, as is MimeAppsRewrite.
    XdgTree xdg;
};

// The leading dot is optional and case is ignored. An extension with nothing after the dot, or no
// text at all, gives an empty type, the same answer as an unknown extension.
TEST_F(DesktopFiles, MimeTypeOfAnExtension) {
    EXPECT_EQ(MimeTypeForExtension(".mp3"), "audio/mpeg");
    EXPECT_EQ(MimeTypeForExtension("wav"), "audio/x-wav");
    EXPECT_EQ(MimeTypeForExtension(".MP3"), "audio/mpeg");
    EXPECT_EQ(MimeTypeForExtension(".wax"), "");   // not in this database
    EXPECT_EQ(MimeTypeForExtension("."), "");
    EXPECT_EQ(MimeTypeForExtension(""), "");
}

// Each step adds a list that outranks those already written and leaves the lower ones in place, so
// the changed answer shows which list won. The order of the writes matters: with a stronger list
// written first, the weaker ones would never show.
TEST_F(DesktopFiles, TheDefaultApplicationInTheDesktopsOrder) {
    xdg.installOtherProgram("other.desktop", "Other Player", "/usr/bin/other %U");
    xdg.installOtherProgram("third.desktop", "Third", "/usr/bin/third %U");
    // The system's list alone.
    XdgTree::write(xdg.systemData() + "/applications/mimeapps.list",
                   "[Default Applications]\naudio/mpeg=third.desktop\n");
    EXPECT_EQ(DefaultDesktopEntry("audio/mpeg"), "third.desktop");
    // The system configuration comes before the data folders.
    XdgTree::write(xdg.systemConfig() + "/mimeapps.list", "[Default Applications]\naudio/mpeg=other.desktop\n");
    EXPECT_EQ(DefaultDesktopEntry("audio/mpeg"), "other.desktop");
    // The user's own list first; an entry that is not installed is passed over.
    XdgTree::write(xdg.userMimeApps(), "[Added Associations]\naudio/mpeg=third.desktop\n"
                                       "[Default Applications]\naudio/mpeg=gone.desktop;third.desktop;\n");
    // The first id, gone.desktop, was never installed, so the next id on the same line is taken.
    // Had the search dropped to the next list instead, the system configuration would have
    // answered other.desktop.
    EXPECT_EQ(DefaultDesktopEntry("audio/mpeg"), "third.desktop");
    // A desktop's own list comes before the plain one.
    qputenv("XDG_CURRENT_DESKTOP", "Test:Other");
    // XDG_CURRENT_DESKTOP is a colon-separated list, and the file name uses the lower-case form of
    // a name. No test-mimeapps.list exists, so the lookup has to go on to the second name, Other,
    // to find this file.
    XdgTree::write(xdg.env.configDir() + "/other-mimeapps.list", "[Default Applications]\naudio/mpeg=other.desktop\n");
    EXPECT_EQ(DefaultDesktopEntry("audio/mpeg"), "other.desktop");
    // The environment belongs to the whole process, so the variable is cleared here before later
    // lookups and tests read it.
    qunsetenv("XDG_CURRENT_DESKTOP");
    EXPECT_EQ(DefaultDesktopEntry("audio/midi"), "");
    EXPECT_EQ(DefaultDesktopEntry(""), "");
}

// With no usable default, the answer comes from the associations: those added in the user's list
// first, then the cache, leaving out removed ones and entries that are not installed.
TEST_F(DesktopFiles, WithoutADefaultTheFirstAssociatedApplication) {
    xdg.installOtherProgram("other.desktop", "Other Player", "/usr/bin/other %U");
    xdg.installOtherProgram("third.desktop", "Third", "/usr/bin/third %U");
    const QString cache = xdg.systemData() + "/applications/mimeinfo.cache";
    // One row of the table. An empty userList still writes a file, only with no lines in it, and
    // an empty expected value means that no application is found.
    struct Case {
        const char* what;
        QByteArray userList;   // the user's mimeapps.list
        QByteArray cache;      // the system applications folder's mimeinfo.cache
        const char* expected;
    };
    // Only other.desktop and third.desktop are installed. In the third row the cache offers
    // third.desktop and then other.desktop; the user's list removes the first, so other.desktop is
    // the answer. In the row before it the added association wins although the cache names
    // third.desktop.
    const Case cases[] = {
        {"the cache's first installed entry", "",
         "[MIME Cache]\naudio/midi=other.desktop;\naudio/mpeg=gone.desktop;third.desktop;other.desktop;\n",
         "third.desktop"},
        {"an added association before the cache", "[Added Associations]\naudio/mpeg=other.desktop;\n",
         "[MIME Cache]\naudio/mpeg=third.desktop;\n", "other.desktop"},
        {"a removed one is passed over", "[Removed Associations]\naudio/mpeg=third.desktop;\n",
         "[MIME Cache]\naudio/mpeg=third.desktop;other.desktop;\n", "other.desktop"},
        {"all removed", "[Removed Associations]\naudio/mpeg=third.desktop;other.desktop\n",
         "[MIME Cache]\naudio/mpeg=third.desktop;other.desktop;\n", ""},
        {"a default wins over every association",
         "[Added Associations]\naudio/mpeg=other.desktop;\n[Default Applications]\naudio/mpeg=third.desktop\n",
         "[MIME Cache]\naudio/mpeg=other.desktop;\n", "third.desktop"},
        {"a default that is not installed falls back", "[Default Applications]\naudio/mpeg=gone.desktop\n",
         "[MIME Cache]\naudio/mpeg=other.desktop;\n", "other.desktop"},
        {"another type's line is not taken", "", "[MIME Cache]\naudio/midi=other.desktop;\n", ""},
        {"a cache line outside its group is not taken", "", "audio/mpeg=other.desktop;\n", ""},
    };
    for (const Case& c : cases) {
        // Both files are written afresh for each row, so nothing from the row before can influence
        // the answer.
        XdgTree::write(xdg.userMimeApps(), c.userList);
        XdgTree::write(cache, c.cache);
        EXPECT_EQ(DefaultDesktopEntry("audio/mpeg"), c.expected) << c.what;
    }
}

TEST_F(DesktopFiles, OwnEntriesAreWrittenReadBackAndMarked) {
    ASSERT_TRUE(WriteOwnDesktopEntry("AmbrelTone_.mp3.desktop", "Tindrel", " lead\nsecond\\line",
                                     DesktopExecCommand("/opt/my apps/tindrel"), {"audio/mpeg"}));
    // A value in a desktop entry takes up one line, so the leading space, the newline and the
    // backslash come back intact only if the writer escapes them and the reader undoes exactly
    // that.
    EXPECT_EQ(DesktopEntryValue("AmbrelTone_.mp3.desktop", "Comment"), " lead\nsecond\\line");
    EXPECT_EQ(DesktopEntryValue("AmbrelTone_.mp3.desktop", "Exec"), "\"/opt/my apps/tindrel\" %F");
    EXPECT_TRUE(IsOwnDesktopEntry("AmbrelTone_.mp3.desktop"));
    EXPECT_TRUE(DesktopEntryExists("AmbrelTone_.mp3.desktop"));
    // A second type joins the first.
    ASSERT_TRUE(WriteOwnDesktopEntry("AmbrelTone_.mp3.desktop", "Tindrel", "", "/a/tindrel %f", {"audio/x-wav"}));
    // Writing the same id again merges the types, keeping audio/mpeg and appending audio/x-wav,
    // while the other values are replaced: the empty comment below overwrites the earlier text.
    EXPECT_EQ(DesktopEntryValue("AmbrelTone_.mp3.desktop", "MimeType"), "audio/mpeg;audio/x-wav;");
    EXPECT_EQ(DesktopEntryValue("AmbrelTone_.mp3.desktop", "Comment"), "");

    // The desktop's own checker takes the entry.
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    // The checker is an optional tool. Where it is not installed this part is skipped and the test
    // can still pass.
    if (!validator.isEmpty()) {
        QProcess p;
        p.start(validator, {xdg.userApplications() + "/AmbrelTone_.mp3.desktop"});
        // The exit code means something only once the process has ended, so a checker that fails
        // to start or runs past ten seconds stops the test here.
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    }

    // Other programs' entries are not ours, in the user's folder or the system's.
    xdg.installOtherProgram("other.desktop", "Other Player", "/usr/bin/other %U");
    // This entry lies in the same folder as our own, so being in the user's folder is not enough
    // to count as ours.
    XdgTree::write(xdg.userApplications() + "/mine.desktop", "[Desktop Entry]\nType=Application\nName=M\nExec=m\n");
    EXPECT_FALSE(IsOwnDesktopEntry("other.desktop"));
    EXPECT_FALSE(IsOwnDesktopEntry("mine.desktop"));
    EXPECT_TRUE(DesktopEntryExists("other.desktop"));
    EXPECT_EQ(DesktopEntryValue("other.desktop", "Comment"), "Other Player");
    EXPECT_FALSE(DesktopEntryExists("gone.desktop"));
    // An id is a file name, never a path.
    EXPECT_FALSE(WriteOwnDesktopEntry("../escape.desktop", "T", "", "x %f", {"audio/mpeg"}));
    EXPECT_FALSE(QFileInfo::exists(xdg.env.dataDir() + "/escape.desktop"));
    // Read as a path, this id would lead back to an entry that exists; the empty result shows that
    // it is refused and not resolved.
    EXPECT_EQ(DesktopEntryValue("../applications/other.desktop", "Comment"), "");
}

// Quoting and percent signs are separate rules. A space, quote, dollar, backslash or semicolon
// puts the program in double quotes, and inside them the quote, dollar and backslash also get a
// backslash. A percent sign is doubled because a single one starts a field code such as %F, and it
// needs no quotes: /opt/100%/tindrel becomes /opt/100%%/tindrel.
TEST_F(DesktopFiles, ExecQuotingFollowsTheDesktopEntryRules) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/tindrel/tindrel", "/opt/tindrel/tindrel %F"},
        {"/opt/my apps/tindrel", "\"/opt/my apps/tindrel\" %F"},
        {"/opt/a\"b/tindrel", "\"/opt/a\\\"b/tindrel\" %F"},
        {"/opt/$HOME/tindrel", "\"/opt/\\$HOME/tindrel\" %F"},
        {"/opt/a\\b/tindrel", "\"/opt/a\\\\b/tindrel\" %F"},
        {"/opt/a;b/tindrel", "\"/opt/a;b/tindrel\" %F"},
        {"/opt/100%/tindrel", "/opt/100%%/tindrel %F"},
    };
    for (const auto& [program, exec] : cases) EXPECT_EQ(DesktopExecCommand(program), exec) << program;
}

struct MimeAppsCase {
    const char* what;
    const char* before;   // nullptr: no file
    // The whole file as expected afterwards, compared byte for byte, so a changed blank line or
    // line ending fails the case.
    const char* after;
};

// Joins the private tree of DesktopFiles with a parameter. Each case runs as a test of its own, so
// every rewrite starts from a fresh tree.
class MimeAppsRewrite : public DesktopFiles, public ::testing::WithParamInterface<MimeAppsCase> {};

TEST_P(MimeAppsRewrite, OnlyOurLineChanges) {
    const MimeAppsCase c = GetParam();
    if (c.before) XdgTree::write(xdg.userMimeApps(), c.before);
    ASSERT_TRUE(SetDefaultDesktopEntry("audio/mpeg", "AmbrelTone_.mp3.desktop"));
    EXPECT_EQ(XdgTree::read(xdg.userMimeApps()), QByteArray(c.after)) << c.what;
}

// An existing line is replaced where it stands, and the same key in another group is untouched. A
// new line goes after the last entry of its group, before the blank line that separates the next
// one. If the last line has no newline, it is ended first. The tests are named by index because
// the descriptions contain spaces, which GoogleTest does not allow in names.
INSTANTIATE_TEST_SUITE_P(
    Cases, MimeAppsRewrite,
    ::testing::Values(
        MimeAppsCase{"no file", nullptr, "[Default Applications]\naudio/mpeg=AmbrelTone_.mp3.desktop\n"},
        MimeAppsCase{"another program's line replaced, the rest kept",
                     "# my defaults\n[Added Associations]\naudio/mpeg=other.desktop;\n\n"
                     "[Default Applications]\n# keep\ntext/plain = editor.desktop\naudio/mpeg=other.desktop;\n"
                     "video/mp4=other.desktop\n\n[Removed Associations]\naudio/midi=x.desktop\n",
                     "# my defaults\n[Added Associations]\naudio/mpeg=other.desktop;\n\n"
                     "[Default Applications]\n# keep\ntext/plain = editor.desktop\naudio/mpeg=AmbrelTone_.mp3.desktop\n"
                     "video/mp4=other.desktop\n\n[Removed Associations]\naudio/midi=x.desktop\n"},
        MimeAppsCase{"added at the end of its group",
                     "[Default Applications]\ntext/plain=editor.desktop\n\n[Added Associations]\nx/y=z.desktop\n",
                     "[Default Applications]\ntext/plain=editor.desktop\naudio/mpeg=AmbrelTone_.mp3.desktop\n\n"
                     "[Added Associations]\nx/y=z.desktop\n"},
        MimeAppsCase{"the group added", "[Added Associations]\nx/y=z.desktop",
                     "[Added Associations]\nx/y=z.desktop\n\n[Default Applications]\n"
                     "audio/mpeg=AmbrelTone_.mp3.desktop\n"},
        MimeAppsCase{"CR LF lines stay CR LF", "[Default Applications]\r\ntext/plain=e.desktop\r\n",
                     "[Default Applications]\r\ntext/plain=e.desktop\r\naudio/mpeg=AmbrelTone_.mp3.desktop\r\n"},
        MimeAppsCase{"a group at the end without a newline", "[Default Applications]\ntext/plain=e.desktop",
                     "[Default Applications]\ntext/plain=e.desktop\naudio/mpeg=AmbrelTone_.mp3.desktop\n"},
        MimeAppsCase{"a look-alike key and a comment are not ours",
                     "[Default Applications]\naudio/mpeg3=a.desktop\n#audio/mpeg=b.desktop\n",
                     "[Default Applications]\naudio/mpeg3=a.desktop\n#audio/mpeg=b.desktop\n"
                     "audio/mpeg=AmbrelTone_.mp3.desktop\n"}),
    [](const ::testing::TestParamInfo<MimeAppsCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(DesktopFiles, TheNewDefaultIsWhatTheDesktopReads) {
    // The entry has to be installed before it becomes the default, since the lookup passes over
    // ids without an entry.
    ASSERT_TRUE(WriteOwnDesktopEntry("AmbrelTone_.mp3.desktop", "Tindrel", "d", "/a/tindrel %f", {"audio/mpeg"}));
    xdg.installOtherProgram("other.desktop", "Other Player", "/usr/bin/other %U");
    XdgTree::write(xdg.userMimeApps(), "[Default Applications]\naudio/mpeg=other.desktop\n");
    EXPECT_EQ(DefaultDesktopEntry("audio/mpeg"), "other.desktop");
    ASSERT_TRUE(SetDefaultDesktopEntry("audio/mpeg", "AmbrelTone_.mp3.desktop"));
    EXPECT_EQ(DefaultDesktopEntry("audio/mpeg"), "AmbrelTone_.mp3.desktop");
}

// Anything but a small regular file (or a link to one) at the list is left as it is:
// nothing is read from it or written over it, and nothing waits on it.
TEST_F(DesktopFiles, OnlyAReadableListIsRewritten) {
    const QString path = xdg.userMimeApps();
    const struct {
        const char* what;
        // Puts the object at the given path and tells whether that worked, so a failed setup is
        // not mistaken for a refusal.
        std::function<bool(const QString&)> plant;
    } planted[] = {
        {"folder", [](const QString& p) { return QDir().mkpath(p); }},
        {"FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; }},
        {"link to /dev/zero", [](const QString& p) { return QFile::link("/dev/zero", p); }},
        {"file too large to be a list", [](const QString& p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.resize(qint64(64) << 20);
         }},
    };
    for (const auto& c : planted) {
        SCOPED_TRACE(c.what);
        // Clears what the previous round planted. QFile::remove takes the file, FIFO or link
        // itself but not a folder, which the next line handles.
        QFile::remove(path);
        QDir(path).removeRecursively();
        ASSERT_TRUE(c.plant(path));
        struct stat before {};
        // lstat describes the link itself, where stat would follow it to /dev/zero.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
        EXPECT_FALSE(SetDefaultDesktopEntry("audio/mpeg", "AmbrelTone_.mp3.desktop"));
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
        // Writing a new file and renaming it over the old one would change the inode number;
        // writing in place could change the size.
        EXPECT_EQ(before.st_ino, after.st_ino) << "replaced";
        EXPECT_EQ(before.st_size, after.st_size);
    }
    EXPECT_FALSE(SetDefaultDesktopEntry("audio/mpeg\nx/y", "a.desktop"));
}

// A list kept elsewhere behind a link (with the user's other configuration files) gets
// the line; the link stays a link.
TEST_F(DesktopFiles, AListBehindALinkIsWrittenWhereItPoints) {
    const QString kept = xdg.env.root() + "/dotfiles/mimeapps.list";
    XdgTree::write(kept, "[Default Applications]\ntext/plain=e.desktop\n");
    ASSERT_TRUE(QFile::link(kept, xdg.userMimeApps()));
    ASSERT_TRUE(SetDefaultDesktopEntry("audio/mpeg", "AmbrelTone_.mp3.desktop"));
    // Renaming a new file onto the link's path would turn the link into a regular file and leave
    // the kept list without the new line.
    EXPECT_EQ(QFileInfo(xdg.userMimeApps()).symLinkTarget(), kept);
    EXPECT_EQ(XdgTree::read(kept), "[Default Applications]\ntext/plain=e.desktop\naudio/mpeg=AmbrelTone_.mp3.desktop\n");
}

}  // namespace
