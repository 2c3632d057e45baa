// The playlist window's editing: drag to reorder, drops from the file manager, the
// dialog procedures of the Add and List groups (answered by the dialog responder), the
// remove and saved-list commands with their messages, and the adding of many files
// (order, queueing, progress, the stop at exit).

#include "../playlist/TagBytes.h"
#include "TestEnv.h"
#include "common/Globals.h"
#include "common/MessageBox.h"
#include "playlist/AddProgress.h"
#include "playlist/DialogResults.h"
#include "playlist/Form2.h"
#include "playlist/ListFiles.h"
#include "playlist/Module2.h"
#include "playlist/PlaylistAdder.h"
#include "playlist/PlaylistStore.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <memory>
#include <vector>

namespace {
// Appends n entries whose number, title and path agree: i = 0 gives /music/t1.mp3 titled T1, which
// the store shows as "1. T1". A line such as "2. T3" therefore tells at once that the third entry
// has moved up to row 1 (counted from zero).
void Fill(PlaylistStore& store, int n)
{
    for (int i = 0; i < n; ++i) store.append(QString("/music/t%1.mp3").arg(i + 1), QString("T%1").arg(i + 1));
}

// A small "MP3" with an ID3v1 tag; returns its path.
QString TaggedFile(const TestEnv& env, const QString& relative, const QByteArray& artist, const QByteArray& title)
{
    // TagBlock takes the title first, the reverse of this helper's own order, so the two are
    // swapped here. The block goes after the audio because an ID3v1 tag is the last 128 bytes of a
    // file. With "Band1" and "Rain" the playlist line reads "Band1 - Rain".
    return env.writeFile(relative, AudioBytes() + TagBlock(title, artist));
}

// The dialogs answered from a queue of results; every request is kept.
struct Dialogs {
    // One entry per request, in the order asked, so at(0) is the first dialog of a test and back()
    // the latest.
    std::vector<FileDialogRequest> asked;
    // Taken from the front, one per dialog; a test lines up its answers in the order of the
    // commands it will run.
    QStringList answers;
    Dialogs()
    {
        // The lambda holds this object's address, so the object must stay where it is until its
        // destructor has replaced the responder.
        SetFileDialogResponder([this](const FileDialogRequest& r) {
            asked.push_back(r);
            // takeFirst() needs a list that is not empty. With no answer left the result is an
            // empty string, the same as a cancelled dialog, so a test can leave out trailing
            // cancels.
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    // An empty responder is put in place before the members go, otherwise a dialog in a later test
    // would call into a destroyed object.
    ~Dialogs() { SetFileDialogResponder({}); }
};

// Runs the event loop until the adder is idle, for at most ten seconds; false means it was still
// busy then. An adder that is already idle returns true at once. Tests call this before they look
// at the store, since added entries arrive through the event loop and not all within the command
// itself.
bool WaitIdle(Form2& window)
{
    return QTest::qWaitFor([&window] { return !window.adder().busy(); }, 10000);
}

// The point is in the viewport's coordinates, so the mouse events built from it go to
// list->viewport() and not to the list. It needs a laid out row, which is why the mouse tests give
// the window a size and show it first.
QPoint RowCentre(QListView* list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

// The drag events of a drop onto the list; whether the list took it.
bool DropOnList(QListView* list, QMimeData& data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
{
    // An item view receives its drag events through its viewport, so they are sent there as a real
    // drag would send them.
    QWidget* vp = list->viewport();
    const QPoint at(10, 5);
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    // A drop follows only when both the enter and the move were taken, as in a real drag; a
    // refusal at either step is the refusal of the whole drop.
    if (!enter.isAccepted() || !move.isAccepted()) return false;
    QDropEvent drop(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &drop);
    // Being accepted is not enough. The answer must be a copy even when a move is offered too,
    // because a move tells the source that it may delete its originals.
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}
}  // namespace

// Each test drives a Form2 over a fresh store, by mouse, key and drag events or by calling its
// commands, and then reads the outcome from the store, the globals and the signals. Windows are
// locals of the test, so they are gone before cleanup() destroys the store they refer to.
class PlaylistEditTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;
    // Declared after env_ and so destroyed before it, the same order as in cleanup().
    std::unique_ptr<PlaylistStore> store_;

private slots:
    // Qt Test runs this before every test function and every data row. The g:: values belong to
    // the whole process, so they are set anew here; this also covers a test whose failed check
    // returned before it could put the language back.
    void init()
    {
        env_ = std::make_unique<TestEnv>();
        store_ = std::make_unique<PlaylistStore>();
        g::GreekInterface = false;
        g::CurrentTrack = 0;
        // The two folders differ on purpose: a dialog that started in the other kind's folder
        // would show up in the initialFolder checks.
        g::LastFileDir = env_->appDir();
        g::LastListDir = env_->appDir() + "/Lists";
    }
    void cleanup()
    {
        store_.reset();
        env_.reset();
    }

    // ---- drag to reorder ----

    void dragCarriesTheCurrentEntryAndRenumbersOnRelease()
    {
        Fill(*store_, 6);
        // The entry about to be dragged, T2 in row 1, is also the current one, so the index has to
        // travel with it.
        g::CurrentTrack = 1;
        Form2 window(*store_);
        window.resize(300, 300);
        window.show();
        QListView* list = window.List1();
        QWidget* vp = list->viewport();

        // The press alone starts the drag: it notes the row and the line's text, number included,
        // before the pointer has moved.
        QTest::mousePress(vp, Qt::LeftButton, {}, RowCentre(list, 1));
        QVERIFY(window.ListDragging);
        QCOMPARE(int(window.DragFrom), 1);
        QCOMPARE(window.DragLine, QString("2. T2"));
        // The pointer passes over each row in turn, and the entry is carried along step by step: 1
        // to 2, 2 to 3, 3 to 4.
        for (int row = 2; row <= 4; ++row) QTest::mouseMove(vp, RowCentre(list, row));
        QCOMPARE(int(g::CurrentTrack), 4);
        QCOMPARE(int(window.DragTo), 4);
        QCOMPARE(window.selectedIndex(), 4);
        // Until the button comes up the moved lines keep their numbers.
        QCOMPARE(store_->lines(), QStringList({"1. T1", "3. T3", "4. T4", "5. T5", "2. T2", "6. T6"}));
        // Called here because other code may ask for a renumbering at any time. During a drag it
        // must leave the text alone, so row 4 still reads "2. T2" and not "5. T2".
        window.UPDATE_LIST_NUMBER();   // nothing while the drag is under way
        QCOMPARE(store_->line(4), QString("2. T2"));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, RowCentre(list, 4));
        QVERIFY(!window.ListDragging);
        // The release gives every line the number of its row, and the paths have moved together
        // with the lines.
        QCOMPARE(store_->lines(), QStringList({"1. T1", "2. T3", "3. T4", "4. T5", "5. T2", "6. T6"}));
        QCOMPARE(store_->paths(), QStringList({"/music/t1.mp3", "/music/t3.mp3", "/music/t4.mp3", "/music/t5.mp3",
                                               "/music/t2.mp3", "/music/t6.mp3"}));
        QCOMPARE(int(g::CurrentTrack), 4);

        // And back up: the current entry follows again.
        QTest::mousePress(vp, Qt::LeftButton, {}, RowCentre(list, 4));
        // One event jumps four rows, as with a fast pointer. The entry is still moved and not
        // exchanged with row 0: a swap would give T2, T3, T4, T5, T1, T6, while the expected order
        // keeps T1 right after T2.
        QTest::mouseMove(vp, RowCentre(list, 0));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, RowCentre(list, 0));
        QCOMPARE(int(g::CurrentTrack), 0);
        QCOMPARE(store_->lines(), QStringList({"1. T2", "2. T1", "3. T3", "4. T4", "5. T5", "6. T6"}));
    }

    // When the dragged entry is not the current one, the current index keeps its value. T1 goes
    // from row 0 to row 4 across row 2; CurrentTrack stays 2, which held T3 before the drag and
    // holds T4 after it.
    void anotherEntryDraggedAcrossTheCurrentOneLeavesIt()
    {
        Fill(*store_, 5);
        g::CurrentTrack = 2;
        Form2 window(*store_);
        window.resize(300, 300);
        window.show();
        QListView* list = window.List1();
        QWidget* vp = list->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, RowCentre(list, 0));
        for (int row = 1; row <= 4; ++row) QTest::mouseMove(vp, RowCentre(list, row));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, RowCentre(list, 4));
        QCOMPARE(int(g::CurrentTrack), 2);
        QCOMPARE(store_->lines(), QStringList({"1. T2", "2. T3", "3. T4", "4. T5", "5. T1"}));
    }

    // A drag must end with its button or with a key, or later pointer moves would go on reordering
    // the list. Both endings are tried, with the selection changed by the program in between,
    // since a drag that trusted the selected row would then move the wrong entry.
    void clickThenProgramSelectionMovesNothing()
    {
        Fill(*store_, 5);
        Form2 window(*store_);
        window.resize(300, 300);
        window.show();
        QListView* list = window.List1();
        QWidget* vp = list->viewport();
        QTest::mouseClick(vp, Qt::LeftButton, {}, RowCentre(list, 1));
        QCOMPARE(window.selectedIndex(), 1);
        QVERIFY(!window.ListDragging);
        window.setSelectedIndex(3);   // the next track starts, say
        // The button is up, so crossing every row may change neither the lines nor the selection
        // set just above.
        for (int row = 0; row < 5; ++row) QTest::mouseMove(vp, RowCentre(list, row));
        QCOMPARE(store_->lines(), QStringList({"1. T1", "2. T2", "3. T3", "4. T4", "5. T5"}));
        QCOMPARE(window.selectedIndex(), 3);

        // Keys end a drag too: a press, Enter, then moves with the button still held.
        QSignalSpy play(&window, &Form2::playRequested);
        QTest::mousePress(vp, Qt::LeftButton, {}, RowCentre(list, 2));
        // The key goes to the list itself, which handles the keyboard, while mouse events go to
        // its viewport. Enter asks for playback exactly once and ends the drag opened by the
        // press.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(play.count(), 1);
        QTest::mouseMove(vp, RowCentre(list, 4));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, RowCentre(list, 4));
        QCOMPARE(store_->lines(), QStringList({"1. T1", "2. T2", "3. T3", "4. T4", "5. T5"}));
    }

    // The store can shrink while the button is held. Row 4 is pressed, then rows 4 and 3 are
    // removed, so the remembered row lies outside the three that are left; the next moves must
    // neither touch the store nor leave the drag open.
    void aDragStepThatCannotBeMadeEndsQuietly()
    {
        Fill(*store_, 5);
        Form2 window(*store_);
        window.resize(300, 300);
        window.show();
        QListView* list = window.List1();
        QWidget* vp = list->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, RowCentre(list, 4));
        store_->removeAt(4);   // the dragged entry goes away under the pointer
        store_->removeAt(3);
        QTest::mouseMove(vp, RowCentre(list, 0));
        QTest::mouseMove(vp, RowCentre(list, 1));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, RowCentre(list, 1));
        QCOMPARE(store_->lines(), QStringList({"1. T1", "2. T2", "3. T3"}));
        QVERIFY(!window.ListDragging);
    }

    // ---- drops from the file manager ----

    void dropOfThreeFilesAppendsThemNumberedOn()
    {
        // Two entries are there already, so the dropped ones have to be numbered from 3.
        Fill(*store_, 2);
        Form2 window(*store_);
        window.resize(300, 300);
        window.show();
        const QString a = TaggedFile(*env_, "drop/a.mp3", "Band1", "Rain");
        // The "#" tests the way from URL to path: read as plain URL text, it would start a
        // fragment and cut the name short. Without a tag the title is the file name less its
        // extension.
        const QString b = env_->writeFile("drop/My Song #2.mp3", AudioBytes());   // no tag: its name
        const QString folder = env_->root() + "/drop";
        QMimeData data;
        // The order is neither alphabetical nor by kind, and the list must keep it. The folder
        // becomes one entry under its own name; its files are not added a second time.
        data.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(a), QUrl::fromLocalFile(folder)});
        QVERIFY(DropOnList(window.List1(), data));
        QVERIFY(WaitIdle(window));
        QCOMPARE(store_->lines(), QStringList({"1. T1", "2. T2", "3. My Song #2", "4. Band1 - Rain", "5. drop"}));
        QCOMPARE(store_->path(2), b);
        QCOMPARE(store_->path(3), a);
        QCOMPARE(store_->path(4), folder);
    }

    // Three kinds of drop are refused: text that merely looks like a path, a URL that is not a
    // local file, and a local file offered for moving only.
    void dropsThatNameNoLocalFileAreRefused()
    {
        Form2 window(*store_);
        window.resize(300, 300);
        window.show();
        QMimeData text;
        text.setText("/music/a.mp3");
        QVERIFY(!DropOnList(window.List1(), text));
        QMimeData remote;
        remote.setUrls({QUrl("http://example.invalid/a.mp3")});
        QVERIFY(!DropOnList(window.List1(), remote));
        QMimeData moveOnly;
        moveOnly.setUrls({QUrl::fromLocalFile("/music/a.mp3")});
        QVERIFY(!DropOnList(window.List1(), moveOnly, Qt::MoveAction));
        // Lets any add that was wrongly started finish first, so that the empty store is a real
        // result and not just an early look.
        QVERIFY(WaitIdle(window));
        QCOMPARE(store_->count(), 0);
    }

    // ---- the dialog procedures ----

    void addFilesOneAndSeveral()
    {
        Form2 window(*store_);
        QWidget owner;
        window.setDialogOwner(&owner);
        const QString a = TaggedFile(*env_, "music/a.mp3", "Band1", "Rain");
        const QString b = env_->writeFile("music/b.mp3", AudioBytes());
        const QString c = env_->writeFile("music/c.mp3", AudioBytes());
        const QString music = env_->root() + "/music";
        const QChar nul(u'\0');
        Dialogs dialogs;
        // The answers have the form of the Windows open dialog. One file is its full path and two
        // NULs; several are the folder, then the bare names, each ended by a NUL, with one more
        // NUL at the end.
        dialogs.answers << a + nul + nul                                                 // one file
                        << music + nul + "c.mp3" + nul + "gone.mp3" + nul + "b.mp3" + nul + nul   // several
                        << QString();                                                    // cancel
        // Kept aside because a successful AddFiles moves LastFileDir to the chosen file's folder,
        // and the first request is checked against the folder from before.
        const QString startDir = g::LastFileDir;

        window.AddFiles();
        QVERIFY(WaitIdle(window));
        QCOMPARE(store_->lines(), QStringList({"1. Band1 - Rain"}));
        QCOMPARE(g::LastFileDir, music);
        const FileDialogRequest& first = dialogs.asked.at(0);
        QCOMPARE(first.kind, FileDialogRequest::Open);
        QCOMPARE(first.initialFolder, startDir);
        QCOMPARE(first.owner, &owner);
        QCOMPARE(first.title, QString("Choose Files"));
        // An exact comparison, so an extra flag fails as well as a missing one.
        QCOMPARE(first.flags, unsigned(OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES));
        // "Music" with every played extension first, then the designed filters.
        QCOMPARE(QtNameFilters(first.filter),
                 QStringList({"Music (*.mp3 *.flac *.ogg *.oga *.opus *.m4a *.aac *.wav *.wma *.mid *.midi *.mpg *.mpeg "
                              "*.mp4 *.m4v *.avi *.wmv *.asf *.mkv *.webm *.ogv *.mov)",
                              "Mp3 Files (*.mp3)", "All Files (*)"}));

        // A folder that is neither the start nor the last one used. It shows that each dialog
        // reads LastFileDir afresh, and that the several-files form sets it again from its first
        // part.
        g::LastFileDir = "/elsewhere";
        window.AddFiles();
        QVERIFY(WaitIdle(window));
        // The vanished name is skipped; the others keep the dialog's order.
        QCOMPARE(store_->lines(), QStringList({"1. Band1 - Rain", "2. c", "3. b"}));
        QCOMPARE(store_->paths(), QStringList({a, c, b}));
        QCOMPARE(g::LastFileDir, music);
        QCOMPARE(dialogs.asked.at(1).initialFolder, QString("/elsewhere"));

        window.AddFiles();   // cancelled: nothing changes
        QVERIFY(WaitIdle(window));
        QCOMPARE(store_->count(), 3);
        QCOMPARE(g::LastFileDir, music);

        // One file that vanished after it was chosen is not added.
        dialogs.answers << music + "/gone.mp3" + nul + nul;
        window.AddFiles();
        QVERIFY(WaitIdle(window));
        QCOMPARE(store_->count(), 3);

        // The titles follow the language of the run.
        g::GreekInterface = true;
        // The answers are used up, so these three commands are all cancelled. The request is
        // recorded before the cancel, which is enough to check its title.
        window.AddFiles();
        QCOMPARE(dialogs.asked.back().title, QString::fromUtf8("Επιλογή αρχείων"));
        window.OpenListFile();
        QCOMPARE(dialogs.asked.back().title, QString::fromUtf8("Άνοιγμα Λίστας"));
        window.SaveListAs();
        QCOMPARE(dialogs.asked.back().title, QString::fromUtf8("Αποθήκευση Λίστας"));
        g::GreekInterface = false;
    }

    void addFolderTakesItsFilesNotItsFolders_data()
    {
        QTest::addColumn<bool>("trailingSlash");
        QTest::addRow("no trailing /") << false;
        QTest::addRow("trailing /") << true;
    }
    // Adding a folder takes the files directly inside it and does not go down: sub/inner.mp3 must
    // not appear. Each data row starts with a new environment and store.
    void addFolderTakesItsFilesNotItsFolders()
    {
        QFETCH(bool, trailingSlash);
        Form2 window(*store_);
        const QString song = TaggedFile(*env_, "album/song.mp3", "Band1", "Rain");
        env_->writeFile("album/cover.jpg", "not audio");
        env_->writeFile("album/.desktop.ini", "[x]");
        env_->writeFile("album/notes.txt", "text");
        env_->writeFile("album/album.cue", "FILE \"song.mp3\" MP3");
        env_->writeFile("album/album.m3u", "song.mp3");
        env_->writeFile("album/Track.unknownext", QByteArray(400, '\0'));
        env_->writeFile("album/sub/inner.mp3", AudioBytes());
        const QString album = env_->root() + "/album";
        Dialogs dialogs;
        // The blanks around the path and the optional slash must both be dropped; otherwise the
        // folder would not be found, or the stored paths would hold a double slash and fail the
        // comparison below.
        dialogs.answers << "  " + album + (trailingSlash ? "/" : "") + " ";
        window.AddFolder();
        QVERIFY(WaitIdle(window));
        QCOMPARE(dialogs.asked.at(0).kind, FileDialogRequest::Folder);
        QCOMPARE(dialogs.asked.at(0).title, QString("Mp3 Directory"));
        // Pictures, text (the .ini file too), cue sheets and playlists are left out; a
        // name the MIME database does not know is kept.
        QCOMPARE(store_->lines(), QStringList({"1. Band1 - Rain", "2. Track"}));
        // The order ignores case: by character codes "Track" (T is 84) would come before "song" (s
        // is 115).
        QCOMPARE(store_->paths(), QStringList({song, album + "/Track.unknownext"}));

        window.AddFolder();   // cancelled
        QVERIFY(WaitIdle(window));
        QCOMPARE(store_->count(), 2);
    }

    // The extension is added only when the chosen path has no dot, and a dot in the folder's name
    // counts too: "lists.d/mylist" is written just as it was chosen.
    void saveListAsNamesTheFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addRow("no dot: .list added") << "lists/mylist" << "lists/mylist.list";
        QTest::addRow("my.list kept") << "lists/my.list" << "lists/my.list";
        QTest::addRow("a dot in the folder") << "lists.d/mylist" << "lists.d/mylist";
    }
    void saveListAsNamesTheFile()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        Fill(*store_, 2);
        Form2 window(*store_);
        QDir().mkpath(env_->root() + "/lists");
        QDir().mkpath(env_->root() + "/lists.d");
        // The old content sits at the expected name. If the save went to any other name, LoadList
        // below would read "old" and the lines would not match.
        const QString existing = env_->writeFile(written, "old");   // replaced without a question
        Dialogs dialogs;
        dialogs.answers << env_->root() + "/" + chosen;
        // Taken before the save, which moves LastListDir to the folder of the written list.
        const QString startDir = g::LastListDir;
        window.SaveListAs();
        QCOMPARE(dialogs.asked.at(0).kind, FileDialogRequest::Save);
        QCOMPARE(dialogs.asked.at(0).initialFolder, startDir);
        // OFN_OVERWRITEPROMPT is not among the flags, so the dialog is not told to ask about an
        // existing file.
        QCOMPARE(dialogs.asked.at(0).flags, unsigned(OFN_EXPLORER | OFN_LONGNAMES));
        QCOMPARE(dialogs.asked.at(0).title, QString("Save List"));
        PlaylistStore back;
        LoadList(back, existing);
        QCOMPARE(back.lines(), store_->lines());
        QCOMPARE(g::LastListDir, QFileInfo(existing).absolutePath());

        // A blank answer saves nothing and keeps the folder.
        dialogs.answers << "   ";
        // A marker value: it would be lost if blanks alone were taken for a file name.
        g::LastListDir = "/kept";
        window.SaveListAs();
        QCOMPARE(g::LastListDir, QString("/kept"));
    }

    void openListFileLoadsAbsolutePathsOnly()
    {
        Fill(*store_, 2);
        Form2 window(*store_);
        QSignalSpy load(&window, &Form2::loadRequested);
        PlaylistStore other;
        other.append("/x/one.mp3", "One");
        other.append("/x/two.mp3", "Two");
        QDir().mkpath(env_->root() + "/lists");
        const QString list = env_->root() + "/lists/two.list";
        QVERIFY(SaveList(other, list));
        const QString junk = env_->writeFile("lists/junk.list", "not a list\r\n");
        const QChar nul(u'\0');
        Dialogs dialogs;
        // Taken in this order: a relative path, a good list, and a file that is not a list.
        dialogs.answers << "lists/two.list" + QString(nul) + nul << list + nul + nul << junk + nul + nul;

        window.OpenListFile();   // not absolute: nothing at all
        QCOMPARE(store_->count(), 2);
        QCOMPARE(load.count(), 0);
        QCOMPARE(g::LastListDir, env_->appDir() + "/Lists");
        QCOMPARE(dialogs.asked.at(0).flags, unsigned(OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES));
        QCOMPARE(QtNameFilters(dialogs.asked.at(0).filter),
                 QStringList({"List Format(*.list *.m3u *.m3u8 *.pls)", "All Files (*)"}));

        window.OpenListFile();
        // The loaded list replaces the two entries from Fill and is not added after them.
        QCOMPARE(store_->lines(), QStringList({"1. One", "2. Two"}));
        QCOMPARE(load.count(), 1);
        // takeFirst() also empties the spy, so the count of 1 after the next command belongs to
        // that command alone.
        QCOMPARE(load.takeFirst().at(0).toInt(), 0);
        QCOMPARE(g::LastListDir, env_->root() + "/lists");

        window.OpenListFile();   // not recognised: the list stays, its first entry still loads
        QCOMPARE(store_->lines(), QStringList({"1. One", "2. Two"}));
        QCOMPARE(load.count(), 1);
        // The third dialog starts in the folder left by the second, successful one.
        QCOMPARE(dialogs.asked.at(2).initialFolder, env_->root() + "/lists");
    }

    // ---- the commands of the options menu ----

    void removeTrackSaysSoWhenNothingIsSelected()
    {
        Fill(*store_, 3);
        Form2 window(*store_);
        // Answers the message boxes in code and keeps them, so the test does not stop at a window
        // waiting for a click.
        ScopedMessageResponder answers;
        window.removeTrack();
        QCOMPARE(store_->count(), 3);
        QCOMPARE(answers.shown().size(), size_t(1));
        QCOMPARE(answers.shown()[0].text, QString("You must select first a track from list"));
        QCOMPARE(answers.shown()[0].buttons, MessageButtons::Ok);
        QCOMPARE(answers.shown()[0].icon, MessageIcon::None);

        g::GreekInterface = true;
        window.removeTrack();
        g::GreekInterface = false;
        QCOMPARE(answers.shown()[1].text,
                 QString::fromUtf8("Επιλέξτε κάποιο τραγούδι απο την λίστα τραγουδιών\n"
                                   "και στην συνέχεια αφαιρέστε το τραγούδι απο την λίστα."));

        window.setSelectedIndex(1);
        window.removeTrack();
        // Still two messages, both from the calls without a selection: a removal that succeeds
        // says nothing. The entry behind the removed one moves up and is renumbered, "3. T3" to
        // "2. T3".
        QCOMPARE(answers.shown().size(), size_t(2));
        QCOMPARE(store_->lines(), QStringList({"1. T1", "2. T3"}));
    }

    void removeAllAsksFirst()
    {
        Fill(*store_, 3);
        Form2 window(*store_);
        QSignalSpy removed(&window, &Form2::allRemoved);
        // The first answer is No, which must leave the list whole and send no allRemoved; the same
        // command is then repeated with Yes.
        ScopedMessageResponder answers(MessageAnswer::No);
        window.removeAll();
        QCOMPARE(store_->count(), 3);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(answers.shown()[0].text, QString("Are you sure, you want remove all tracks?"));
        QCOMPARE(answers.shown()[0].buttons, MessageButtons::YesNo);
        QCOMPARE(answers.shown()[0].icon, MessageIcon::Question);

        answers.setAnswer(MessageAnswer::Yes);
        g::GreekInterface = true;
        window.removeAll();
        g::GreekInterface = false;
        QCOMPARE(answers.shown()[1].text, QString::fromUtf8("Είσαι σίγουρος ο,τι θέλεις να αφαιρέσεις όλα τα αρχεία;"));
        QCOMPARE(store_->count(), 0);
        QCOMPARE(removed.count(), 1);
    }

    // A saved list that cannot be found must not stop the track being played. That is why the
    // close request is counted along with the load request: neither may be sent before the file is
    // known to exist.
    void savedListGoneDoesNothing()
    {
        Fill(*store_, 2);
        Form2 window(*store_);
        QSignalSpy close(&window, &Form2::closeTrackRequested);
        QSignalSpy load(&window, &Form2::loadRequested);
        QDir().mkpath(env_->appDir() + "/Lists");
        PlaylistStore jazz;
        jazz.append("/j/one.mp3", "One");
        QVERIFY(SaveList(jazz, env_->appDir() + "/Lists/jazz.list"));

        window.openSavedList("rock.list");   // deleted after the menu was opened
        window.openSavedList(QString());     // "- - - - -"
        QCOMPARE(close.count(), 0);
        QCOMPARE(load.count(), 0);
        QCOMPARE(store_->count(), 2);

        window.openSavedList("jazz.list");
        // Each signal is sent once. The two spies count separately, so the order of closing and
        // loading is not checked here.
        QCOMPARE(close.count(), 1);
        QCOMPARE(store_->lines(), QStringList({"1. One"}));
        QCOMPARE(load.count(), 1);
        QCOMPARE(load.takeFirst().at(0).toInt(), 0);
    }

    // ---- many files ----

    void addsQueueInOrderWithProgress()
    {
        Form2 window(*store_);
        window.resize(300, 300);
        window.show();
        constexpr int kFiles = 1500;
        // Four digits with leading zeros make the name order the same as the number order; without
        // them f10 would sort before f2 and the line checks below would fail.
        for (int i = 0; i < kFiles; ++i) env_->writeFile(QString("big/f%1.mp3").arg(i, 4, 10, QChar('0')), "x");
        const QString extra = env_->writeFile("extra/z.mp3", "x");
        QSignalSpy busy(&window.adder(), &PlaylistAdder::busyChanged);
        Dialogs dialogs;
        dialogs.answers << env_->root() + "/big";
        window.AddFolder();
        // No event loop runs between the two calls, so the folder's 1500 entries cannot have been
        // delivered yet when this path joins the queue.
        window.addDroppedFiles({extra});   // a second add while the first runs goes behind it
        QVERIFY(window.adder().busy());
        QVERIFY(window.progressStrip()->isVisible());
        QVERIFY(WaitIdle(window));
        QVERIFY(!window.progressStrip()->isVisible());
        // Both adds count as one run: 1500 files and the extra one give "1501 / 1501". The text
        // can still be read after the strip is hidden.
        QCOMPARE(window.progressStrip()->text(), QString("%1 / %1").arg(kFiles + 1));
        // The second add joins a run already under way, so the state changes just twice. A
        // separate run for it would give four changes.
        QCOMPARE(busy.count(), 2);   // busy once, idle once
        QCOMPARE(store_->count(), kFiles + 1);
        for (int i = 0; i < kFiles; ++i)
            QCOMPARE(store_->line(i), QString("%1. f%2").arg(i + 1).arg(i, 4, 10, QChar('0')));
        QCOMPARE(store_->path(kFiles), extra);
    }

    // A stop in the middle must leave an unbroken beginning of the folder: entries 0 to kept - 1
    // with none missing or out of place, and an adder that can be used again.
    void stopKeepsWhatWasReadInOrder()
    {
        Form2 window(*store_);
        constexpr int kFiles = 3000;
        for (int i = 0; i < kFiles; ++i) env_->writeFile(QString("big/f%1.mp3").arg(i, 4, 10, QChar('0')), "x");
        // The stop comes once the first entries are in the list: the add is then under
        // way (a slice holds at most kSlice of the 3000 entries), whatever the speed of
        // the machine.
        int before = -1;
        bool busyAtStop = false;
        // Declared ahead of the connect() because the lambda uses it by reference to disconnect
        // itself.
        QMetaObject::Connection stopper;
        stopper = connect(&window.adder(), &PlaylistAdder::progress, this, [&] {
            // Progress can be reported before anything has reached the store, and a stop then
            // would test nothing.
            if (store_->count() == 0) return;
            // Disconnected before the stop, so that progress sent while stopping cannot enter this
            // lambda again and overwrite the count.
            disconnect(stopper);
            before = store_->count();
            busyAtStop = window.adder().busy();
            window.stopAdding();
        });
        window.adder().addFolder(env_->root() + "/big/");
        QVERIFY(QTest::qWaitFor([&] { return before >= 0; }, 10000));
        QVERIFY(busyAtStop);
        QVERIFY(before < kFiles);
        // No WaitIdle() comes first: the stop itself has to leave the adder idle.
        QVERIFY(!window.adder().busy());
        const int kept = store_->count();
        QVERIFY(kept >= before);   // what was appended stays, and what was read joins it
        for (int i = 0; i < kept; ++i) QCOMPARE(store_->path(i), QString(env_->root() + "/big/f%1.mp3").arg(i, 4, 10, QChar('0')));
        // Nothing more arrives after the stop: a slice already posted finds nothing.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(store_->count(), kept);
        // The adder starts again for the next add.
        window.adder().addPaths({env_->root() + "/big/f0000.mp3"}, true);
        QVERIFY(WaitIdle(window));
        // f0000 is in the list already, since at least one entry was kept, and it is appended
        // again: the adder does not filter out duplicates.
        QCOMPARE(store_->count(), kept + 1);
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(PlaylistEditTest)
#include "PlaylistEditTest.moc"
