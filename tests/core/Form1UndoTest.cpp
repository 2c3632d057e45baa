// Undo on the real player: after each kind of change to the playlist (an add, a
// removal, Remove all, a sort by title, a drag in the list), Ctrl+Z in the playlist
// window, Ctrl+Z in the main window or the options menu's Undo puts the list back,
// Ctrl+Shift+Z puts the change back, and the track that plays goes on playing,
// its number following its entry. The start list is no step to undo.

#include "Form1Fixture.h"

#include "common/Globals.h"
#include "common/MessageBox.h"
#include "core/Player.h"
#include "playlist/Form2.h"
#include "playlist/PlaylistAdder.h"
#include "playlist/PlaylistStore.h"
#include "playlist/PlaylistUndo.h"
#include "shell/Form5.h"
#include "skin/SkinLabel.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QTest>

namespace {
enum class Change { Add, Remove, RemoveAll, Sort, Drag };
enum class Route { ListKey, MainKey, Menu };

QPoint RowCentre(QListView* list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

bool Activate(QWidget* w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w, 5000);
}
}  // namespace

class Form1UndoTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetGlobals(); }

    void eachChangeUndoesWhilePlaying_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("route");
        QTest::newRow("add, Ctrl+Z in the list") << int(Change::Add) << int(Route::ListKey);
        QTest::newRow("remove, the menu's Undo") << int(Change::Remove) << int(Route::Menu);
        QTest::newRow("remove, Ctrl+Z in the main window") << int(Change::Remove) << int(Route::MainKey);
        QTest::newRow("remove all, Ctrl+Z in the list") << int(Change::RemoveAll) << int(Route::ListKey);
        QTest::newRow("sort, Ctrl+Z in the main window") << int(Change::Sort) << int(Route::MainKey);
        QTest::newRow("drag, Ctrl+Z in the list") << int(Change::Drag) << int(Route::ListKey);
        QTest::newRow("drag, the menu's Undo") << int(Change::Drag) << int(Route::Menu);
    }
    void eachChangeUndoesWhilePlaying()
    {
        QFETCH(int, change);
        QFETCH(int, route);
        TestPlayer p;
        // Titles from the file names, out of title order, so a sort moves them.
        const QString c = p.copyMedia("tone-60s.mp3", "c.mp3"), a = p.copyMedia("tone-60s.mp3", "a.mp3"),
                      b = p.copyMedia("tone-60s.mp3", "b.mp3"), d = p.copyMedia("tone-5s.wav", "d.wav");
        p.writeDefaultList({c, a, b});
        Form1& f = p.start();
        f.ensureChildWindows();
        Form2* list = f.form2();
        list->resize(300, 300);
        list->show();
        PlaylistStore& store = p.player->store();
        QCOMPARE(store.count(), 3);
        QVERIFY(!p.player->undo().canUndo());   // the start list is no step

        p.player->UpdateMP3(1, true);   // a.mp3
        QVERIFY(QTest::qWaitFor([] { return TestPlayer::mode() == QLatin1String("playing"); }, 5000));
        const QStringList linesBefore = store.lines(), pathsBefore = store.paths();

        ScopedMessageResponder answers(MessageAnswer::Yes);
        switch (static_cast<Change>(change)) {
        case Change::Add:
            list->addDroppedFiles({d});
            QVERIFY(QTest::qWaitFor([&] { return !list->adder().busy(); }, 10000));
            QCOMPARE(store.count(), 4);
            break;
        case Change::Remove:
            list->setSelectedIndex(0);
            f.form5()->removefile->trigger();
            QCOMPARE(store.count(), 2);
            QCOMPARE(f.Label10()->text(), QString("1"));   // a.mp3 moved up
            break;
        case Change::RemoveAll:
            f.form5()->removeALL->trigger();
            QCOMPARE(store.count(), 0);
            break;
        case Change::Sort:
            f.form5()->Sort_By_Title->trigger();
            QCOMPARE(store.path(0), a);
            break;
        case Change::Drag: {
            QListView* view = list->List1();
            QWidget* vp = view->viewport();
            QTest::mousePress(vp, Qt::LeftButton, {}, RowCentre(view, 0));
            QTest::mouseMove(vp, RowCentre(view, 1));
            QTest::mouseMove(vp, RowCentre(view, 2));
            QTest::mouseRelease(vp, Qt::LeftButton, {}, RowCentre(view, 2));
            QCOMPARE(store.path(2), c);
            QCOMPARE(f.Label10()->text(), QString("1"));   // a.mp3 moved up
            break;
        }
        }
        QTest::qWait(50);   // the step closes when the event loop turns
        const QStringList linesAfter = store.lines(), pathsAfter = store.paths();
        QVERIFY(pathsAfter != pathsBefore);
        QVERIFY(p.player->undo().canUndo());
        const bool stillPlays = static_cast<Change>(change) != Change::RemoveAll;   // Remove all stops it
        const int positionBefore = TestPlayer::position();

        switch (static_cast<Route>(route)) {
        case Route::ListKey:
            QVERIFY(Activate(list));
            QTest::keyClick(list->List1(), Qt::Key_Z, Qt::ControlModifier);
            break;
        case Route::MainKey:
            QVERIFY(Activate(&f));
            QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
            break;
        case Route::Menu:
            emit f.form5()->as87_3()->aboutToShow();
            QVERIFY(f.form5()->undo_menu->isEnabled());
            f.form5()->undo_menu->trigger();
            break;
        }
        QCOMPARE(store.lines(), linesBefore);
        QCOMPARE(store.paths(), pathsBefore);
        if (stillPlays) {
            QCOMPARE(TestPlayer::mode(), QString("playing"));
            QVERIFY(TestPlayer::position() >= positionBefore);   // not started again
            QCOMPARE(f.Label10()->text(), QString("2"));        // a.mp3's place again
            QCOMPARE(int(g::CurrentTrack), 1);
        }

        // Redo from wherever the undo came.
        if (static_cast<Route>(route) == Route::Menu) {
            emit f.form5()->as87_3()->aboutToShow();
            QVERIFY(f.form5()->redo_menu->isEnabled());
            f.form5()->redo_menu->trigger();
        } else {
            QWidget* at = static_cast<Route>(route) == Route::ListKey ? static_cast<QWidget*>(list->List1()) : &f;
            QTest::keyClick(at, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(store.lines(), linesAfter);
        QCOMPARE(store.paths(), pathsAfter);
        if (stillPlays) QCOMPARE(TestPlayer::mode(), QString("playing"));
    }

    // The menu entries in both languages, off while there is nothing to undo or redo.
    void theMenuEntries_data()
    {
        QTest::addColumn<bool>("greek");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("redo");
        QTest::newRow("English") << false << "Undo" << "Redo";
        QTest::newRow("Greek") << true << "Αναίρεση" << "Ακύρωση Αναίρεσης";
    }
    void theMenuEntries()
    {
        QFETCH(bool, greek);
        QFETCH(QString, undo);
        QFETCH(QString, redo);
        g::GreekInterface = greek;
        Form5 menus;
        QCOMPARE(menus.undo_menu->text(), undo);
        QCOMPARE(menus.redo_menu->text(), redo);
        QCOMPARE(menus.undo_menu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(menus.redo_menu->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        // Keyboard order: the designed entries keep their places (Lists the fourth,
        // File Formats the ninth); Undo and Redo come after About, Exit stays last.
        QList<QAction*> entries;
        for (QAction* a : menus.as87_3()->actions())
            if (!a->isSeparator()) entries << a;
        QCOMPARE(entries.indexOf(menus.Listes1()->menuAction()), 3);
        QCOMPARE(entries.indexOf(menus.rytmiseis_menu), 8);
        QCOMPARE(entries.indexOf(menus.undo_menu), entries.indexOf(menus.sxetikk) + 1);
        QCOMPARE(entries.indexOf(menus.redo_menu), entries.indexOf(menus.sxetikk) + 2);
        QCOMPARE(entries.last(), menus.exitBRE);
        g::GreekInterface = false;
    }

    void nothingToUndoLeavesTheEntriesOff()
    {
        TestPlayer p;
        p.writeDefaultList({p.copyMedia("tone-5s.mp3", "a.mp3")});
        Form1& f = p.start();
        emit f.form5()->as87_3()->aboutToShow();
        QVERIFY(!f.form5()->undo_menu->isEnabled());
        QVERIFY(!f.form5()->redo_menu->isEnabled());
        f.form5()->undo_menu->trigger();
        QCOMPARE(p.player->store().count(), 1);
    }
};

QTEST_MAIN(Form1UndoTest)
#include "Form1UndoTest.moc"
