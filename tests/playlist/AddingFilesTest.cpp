// What the adding of files reads before any window is involved: the file manager's
// uri-lists, a folder's files and their order, the dialogs' result forms and filters,
// the path rules of the dialog procedures, and the store's batch append and plain move.

#include "TestEnv.h"
#include "playlist/DialogResults.h"
#include "playlist/FolderFiles.h"
#include "playlist/PlaylistStore.h"
#include "playlist/UriList.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// The tests hand fixed inputs to the functions and compare the results with expected values. Only
// the folder listing needs real files, which a TestEnv makes under its own root. The dialog tests
// build their NUL-separated strings with Nul or MakeFilter and pass them to the parser or the
// filter converter. The two store tests keep a PlaylistStore in memory and check its numbered
// lines and paths against each other after each change.
const QChar kNul(u'\0');
// Puts a NUL after each part, the last one too. A closing "" therefore yields the second NUL that
// ends a list: {"/music", "a.mp3", ""} becomes /music NUL a.mp3 NUL NUL. A part cannot carry a NUL
// itself, because fromUtf8 stops at the first one.
QString Nul(std::initializer_list<const char*> parts)
{
    QString s;
    for (const char* p : parts) s += QString::fromUtf8(p) + kNul;
    return s;
}
}  // namespace

TEST(UriList, LocalFilesOnlyInTheirOrder)
{
    struct Case {
        const char* name;
        QByteArray list;
        QStringList paths;
    };
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const Case cases[] = {
        {"crlf lines in order", "file:///music/b.mp3\r\nfile:///music/a.mp3\r\n", {"/music/b.mp3", "/music/a.mp3"}},
        {"lone lf, no final line end", "file:///x/one.mp3\nfile:///x/two.mp3", {"/x/one.mp3", "/x/two.mp3"}},
        {"escapes decoded", "file:///m/My%20Song%20%231.mp3\r\nfile:///m/%CE%9D%CE%AD%CE%BF.mp3\r\n",
         {"/m/My Song #1.mp3", QString::fromUtf8("/m/Νέο.mp3")}},
        {"comments and blanks", "# from the file manager\r\n\r\nfile:///a.mp3\r\n", {"/a.mp3"}},
        {"localhost and this machine", "file://localhost/l.mp3\r\nfile://" + host + "/h.mp3\r\n", {"/l.mp3", "/h.mp3"}},
        {"other hosts and schemes left out",
         "file://elsewhere/e.mp3\r\nhttp://example.invalid/s.mp3\r\nsmb://srv/share/x.mp3\r\nfile:///kept.mp3\r\n",
         {"/kept.mp3"}},
        {"plain text is no list", "/music/a.mp3\r\nhello\r\n", {}},
        {"a folder counts like a file", "file:///music/albums/\r\n", {"/music/albums/"}},
        {"an escaped NUL is no path", "file:///a%00b.mp3\r\n", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.paths, LocalPathsFromUriList(c.list)) << c.name;
}

TEST(FolderFiles, RegularAndHiddenFilesSortedAsAFileManagerShowsThem)
{
    TestEnv env;
    const QString folder = env.root() + "/music";
    for (const char* name : {"track10.mp3", "Track2.mp3", "track1.mp3", "cover.jpg", ".hidden.ini", "b.MP3", "A.mp3"})
        env.writeFile(QString("music/") + name, "x");
    env.writeFile("music/sub/inner.mp3", "x");           // a sub-folder: neither listed nor entered
    ASSERT_TRUE(QDir().mkpath(folder + "/.hiddendir"));   // a hidden folder is a folder too
    // A FIFO is a directory entry but no regular file, and opening one to read can block until a
    // writer comes, so the listing has to leave it out.
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(folder + "/pipe").constData(), 0600));
    ASSERT_TRUE(QFile::link(folder + "/A.mp3", folder + "/link.mp3"));
    // The target is never created, so this link leads to no regular file and is absent from the
    // expected list, while link.mp3 counts like the file it points to.
    ASSERT_TRUE(QFile::link(folder + "/missing.mp3", folder + "/broken.mp3"));

    // Case is ignored and runs of digits compare as numbers: Track2 stands between track1 and
    // track10, where comparing character by character would put track10 before track2.
    const QStringList expected = {".hidden.ini", "A.mp3", "b.MP3", "cover.jpg", "link.mp3",
                                  "track1.mp3",  "Track2.mp3", "track10.mp3"};
    QStringList withBase;
    for (const QString& n : expected) withBase << folder + "/" + n;
    EXPECT_EQ(withBase, FolderFiles(folder));
    EXPECT_EQ(withBase, FolderFiles(folder + "/"));   // the trailing "/" is not doubled
    EXPECT_EQ(QStringList(), FolderFiles(env.root() + "/nowhere"));
    // QDir takes an empty path as the current directory, so an empty folder name needs its own
    // answer: no files.
    EXPECT_EQ(QStringList(), FolderFiles(QString()));
}

TEST(FolderFiles, TrailingSlash)
{
    EXPECT_EQ(QString("/music/"), WithTrailingSlash("/music"));
    EXPECT_EQ(QString("/music/"), WithTrailingSlash("/music/"));
    EXPECT_EQ(QString("/"), WithTrailingSlash("/"));
}

TEST(DialogResults, OpenResultForms)
{
    struct Case {
        const char* name;
        QString result;
        QString folder;
        QStringList paths;
    };
    // With one file the first part is its whole path and the folder is cut from it; with several,
    // the first part is the folder and the names follow. So /music, b.mp3, a.mp3 gives
    // /music/b.mp3 and then /music/a.mp3, unsorted. The root already ends in a slash and gets no
    // second one: / and a.mp3 make /a.mp3.
    const Case cases[] = {
        {"one file", Nul({"/music/a.mp3", ""}), "/music", {"/music/a.mp3"}},
        {"one file, no second NUL", "/music/a.mp3", "/music", {"/music/a.mp3"}},
        {"one file in the root", Nul({"/a.mp3", ""}), "/", {"/a.mp3"}},
        {"several in the dialog's order", Nul({"/music", "b.mp3", "a.mp3", ""}), "/music",
         {"/music/b.mp3", "/music/a.mp3"}},
        {"several in the root folder", Nul({"/", "a.mp3", "b.mp3", ""}), "/", {"/a.mp3", "/b.mp3"}},
        {"the names end at the first empty part", Nul({"/m", "a.mp3", "", "junk", ""}), "/m", {"/m/a.mp3"}},
        {"cancelled", QString(), QString(), {}},
        {"blank", "   ", QString(), {}},
    };
    for (const Case& c : cases) {
        const ChosenFiles chosen = ParseOpenResult(c.result);
        EXPECT_EQ(c.folder, chosen.folder) << c.name;
        EXPECT_EQ(c.paths, chosen.paths) << c.name;
    }
}

TEST(DialogResults, PathRules)
{
    EXPECT_EQ(QString("/lists/mylist.list"), SaveListPath("/lists/mylist"));
    EXPECT_EQ(QString("/lists/my.list"), SaveListPath("/lists/my.list"));
    EXPECT_EQ(QString("/lists/my.m3u"), SaveListPath("/lists/my.m3u"));
    EXPECT_EQ(QString("/lists.old/mylist"), SaveListPath("/lists.old/mylist"));   // a "." anywhere counts

    EXPECT_EQ(QString("/home/u/Lists"), FolderOf("/home/u/Lists/rock.list"));
    EXPECT_EQ(QString("/"), FolderOf("/rock.list"));
    EXPECT_EQ(QString(), FolderOf("rock.list"));

    EXPECT_TRUE(IsAbsoluteListPath("/home/u/rock.list"));
    EXPECT_FALSE(IsAbsoluteListPath("rock.list"));
    EXPECT_FALSE(IsAbsoluteListPath("smb://server/rock.list"));
    EXPECT_FALSE(IsAbsoluteListPath(""));

    EXPECT_EQ(QString("a.list"), StripAtNul(Nul({"a.list", ""})));
    EXPECT_EQ(QString("a.list"), StripAtNul("a.list"));
}

TEST(DialogResults, FiltersBecomeNameFilters)
{
    const QString filter = MakeFilter({{"List Format(*.list;*.m3u;*.pls)", "*.list;*.m3u;*.pls"},
                                       {"All Files (*.*)", "*.*"}});
    EXPECT_EQ(Nul({"List Format(*.list;*.m3u;*.pls)", "*.list;*.m3u;*.pls", "All Files (*.*)", "*.*", ""}), filter);
    // The patterns in the description are replaced, with the semicolons turned into the blanks by
    // which Qt separates patterns. *.* becomes *, since as a glob it would leave out names without
    // a dot.
    EXPECT_EQ((QStringList{"List Format(*.list *.m3u *.pls)", "All Files (*)"}), QtNameFilters(filter));
    EXPECT_EQ((QStringList{"Mp3 Files (*.mp3)"}), QtNameFilters(MakeFilter({{"Mp3 Files (*.mp3)", "*.mp3"}})));
    // A description without its own patterns gets them.
    EXPECT_EQ((QStringList{"Songs (*.mp3 *.wav)"}), QtNameFilters(MakeFilter({{"Songs", "*.mp3;*.wav"}})));
    EXPECT_EQ(QStringList(), QtNameFilters(QString()));
}

TEST(PlaylistStore, AppendManyIsOneInsertionUpToTheLimit)
{
    PlaylistStore store;
    store.append("/a.mp3", "A");
    int inserted = 0, first = -1, last = -1;
    QObject::connect(&store, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int f, int l) {
        ++inserted;
        first = f;
        last = l;
    });
    EXPECT_EQ(2, store.appendMany({"/b.mp3", "/c.mp3"}, {"B", "C"}));
    // Both rows arrive in one signal, so an attached view updates once. Row 0 was already taken,
    // which makes the new rows 1 to 2.
    EXPECT_EQ(1, inserted);
    EXPECT_EQ(1, first);
    EXPECT_EQ(2, last);
    EXPECT_EQ((QStringList{"1. A", "2. B", "3. C"}), store.lines());
    EXPECT_EQ((QStringList{"/a.mp3", "/b.mp3", "/c.mp3"}), store.paths());

    QStringList paths, titles;
    for (int i = 0; i < PlaylistStore::kMaxEntries; ++i) {
        paths << QString("/f%1.mp3").arg(i);
        titles << QString("F%1").arg(i);
    }
    // Three rows are in use, so the last three of the offered entries do not fit, and the return
    // value tells how many did. F0 lands in row 3, hence F32763 in row 32766, which shows the
    // number 32767.
    EXPECT_EQ(PlaylistStore::kMaxEntries - 3, store.appendMany(paths, titles));
    EXPECT_EQ(PlaylistStore::kMaxEntries, store.count());
    EXPECT_EQ(QString("32767. F32763"), store.line(32766));
    EXPECT_EQ(0, store.appendMany({"/x.mp3"}, {"X"}));
}

TEST(PlaylistStore, MoveAsIsKeepsTheNumbersUntilRenumbered)
{
    PlaylistStore store;
    for (int i = 1; i <= 5; ++i) store.append(QString("/t%1.mp3").arg(i), QString("T%1").arg(i));
    // The target is the index after the entry has been taken out: T2 leaves row 1, T3 and T4 move
    // up, and T2 goes in at row 3, behind T4. Number, title and path travel together.
    ASSERT_TRUE(store.moveAsIs(1, 3));
    EXPECT_EQ((QStringList{"1. T1", "3. T3", "4. T4", "2. T2", "5. T5"}), store.lines());
    EXPECT_EQ((QStringList{"/t1.mp3", "/t3.mp3", "/t4.mp3", "/t2.mp3", "/t5.mp3"}), store.paths());
    store.UPDATE_LIST_NUMBER();
    EXPECT_EQ((QStringList{"1. T1", "2. T3", "3. T4", "4. T2", "5. T5"}), store.lines());
    EXPECT_FALSE(store.moveAsIs(-1, 2));
    EXPECT_FALSE(store.moveAsIs(0, 5));
}
