// Undo of the playlist: the history's steps (order, redo, the 50-step depth, the
// loaded entry found again), and the undo watching a real store: one step for each
// kind of change (an add, a removal, Remove all, a sort, a drag, a list loaded), one
// step however many changes one action makes, no step for a change that changes
// nothing, and the loaded entry followed through an undo and a redo.

#include "playlist/PlaylistHistory.h"
#include "playlist/PlaylistStore.h"
#include "playlist/PlaylistUndo.h"

#include <QCoreApplication>
#include <QTest>
#include <functional>

namespace {
QStringList Paths(int n, const QString& prefix = QStringLiteral("/m/"))
{
    QStringList paths;
    for (int i = 1; i <= n; ++i) paths << prefix + QString::number(i) + QStringLiteral(".mp3");
    return paths;
}
QStringList Titles(const QStringList& paths)
{
    QStringList titles;
    for (const QString& p : paths) titles << QStringLiteral("T ") + p.section(QLatin1Char('/'), -1);
    return titles;
}
PlaylistState State(int n, int loaded = -1)
{
    PlaylistStore store;
    const QStringList p = Paths(n);
    store.replaceAll(p, Titles(p));
    return {store.lines(), store.paths(), loaded};
}

// A player stand-in: the loaded entry's index and path, and where an undo put it.
struct Loaded {
    int index = -1;
    QString path;
    int followed = -2;   // -2: never told
    LoadedEntry entry(const PlaylistStore& store)
    {
        (void)store;
        return {[this] { return index; }, [this] { return path; }, [this](int i) { followed = i; index = i; }};
    }
};

// One user action as the program makes it: the changes, then the event loop turns.
void Act(const std::function<void()>& changes)
{
    changes();
    QCoreApplication::processEvents();
}
}  // namespace

class PlaylistUndoTest : public QObject {
    Q_OBJECT
private slots:
    // ---- the history alone ----

    void undoAndRedoGoBackAndForthInOrder()
    {
        PlaylistHistory h;
        QVERIFY(!h.canUndo());
        QVERIFY(!h.undo(State(0)));
        h.record(State(1));
        h.record(State(2));
        const auto back = h.undo(State(3));
        QVERIFY(back);
        QCOMPARE(back->paths.size(), 2);
        QVERIFY(h.canRedo());
        const auto back2 = h.undo(*back);
        QCOMPARE(back2->paths.size(), 1);
        QVERIFY(!h.canUndo());
        const auto again = h.redo(*back2);
        QCOMPARE(again->paths.size(), 2);
        const auto again2 = h.redo(*again);
        QCOMPARE(again2->paths.size(), 3);
        QVERIFY(!h.canRedo());
        // A new change drops what could be redone.
        h.undo(*again2);
        QVERIFY(h.canRedo());
        h.record(State(7));
        QVERIFY(!h.canRedo());
    }

    void fiftyStepsDeepTheOldestGoesFirst()
    {
        PlaylistHistory h;
        for (int n = 0; n < 60; ++n) h.record(State(n));
        QCOMPARE(h.undoCount(), PlaylistHistory::kDepth);
        QCOMPARE(PlaylistHistory::kDepth, 50);
        int last = -1;
        for (int k = 0; k < 50; ++k) {
            const auto back = h.undo(State(99));
            QVERIFY(back);
            last = static_cast<int>(back->paths.size());
        }
        QCOMPARE(last, 10);   // steps 0..9 were dropped
        QVERIFY(!h.canUndo());
        QCOMPARE(h.redoCount(), 50);
    }

    // Lists at the entry limit keep as many steps as the memory budget allows (the
    // newest always), lists of ordinary size all 50.
    void longListsKeepFewerSteps()
    {
        const auto big = [](int n) {
            PlaylistState s;
            s.paths = QStringList(n, QStringLiteral("/m/x.mp3"));
            s.lines = s.paths;
            return s;
        };
        PlaylistHistory full;
        for (int k = 0; k < 60; ++k) full.record(big(PlaylistStore::kMaxEntries));
        QVERIFY(full.undoCount() >= 1);
        QVERIFY(qsizetype(full.undoCount()) * PlaylistStore::kMaxEntries <= PlaylistHistory::kMaxEntries);
        QVERIFY(full.undoCount() >= 10);
        // Undo them all: the redo side keeps within the budget too.
        while (full.canUndo()) full.undo(big(PlaylistStore::kMaxEntries));
        QVERIFY(full.redoCount() >= 1);
        QVERIFY(qsizetype(full.redoCount()) * PlaylistStore::kMaxEntries <= PlaylistHistory::kMaxEntries);

        PlaylistHistory ordinary;
        for (int k = 0; k < 60; ++k) ordinary.record(big(8000));
        QCOMPARE(ordinary.undoCount(), 50);
    }

    void theLoadedEntryIsFoundAgain_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<int>("index");
        const QStringList abc{"/a", "/b", "/c"};
        QTest::newRow("at its recorded place") << abc << 1 << "/b" << 1;
        QTest::newRow("recorded place holds another") << abc << 0 << "/c" << 2;
        QTest::newRow("twice in the list, the recorded one")
            << QStringList{"/a", "/b", "/a"} << 2 << "/a" << 2;
        QTest::newRow("twice, recorded elsewhere: the first")
            << QStringList{"/a", "/b", "/a"} << 1 << "/a" << 0;
        QTest::newRow("not in the list") << abc << 1 << "/z" << -1;
        QTest::newRow("nothing loaded") << abc << 1 << "" << -1;
        QTest::newRow("recorded index past the end") << abc << 7 << "/a" << 0;
    }
    void theLoadedEntryIsFoundAgain()
    {
        QFETCH(QStringList, paths);
        QFETCH(int, recorded);
        QFETCH(QString, loaded);
        QFETCH(int, index);
        QCOMPARE(LoadedIndexIn(PlaylistState{paths, paths, recorded}, loaded), index);
    }

    // ---- the undo on a real store ----

    // Each kind of change is one step, and its undo puts the list back exactly (lines
    // and paths); a redo puts the change back.
    void eachKindOfChangeUndoesAndRedoes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("add one") << 0;
        QTest::newRow("add many") << 1;
        QTest::newRow("remove the first") << 2;
        QTest::newRow("remove the last") << 3;
        QTest::newRow("remove all") << 4;
        QTest::newRow("sort") << 5;
        QTest::newRow("move") << 6;
        QTest::newRow("list loaded (cleared, then filled)") << 7;
    }
    void eachKindOfChangeUndoesAndRedoes()
    {
        QFETCH(int, kind);
        PlaylistStore store;
        PlaylistUndo undo(store);
        const QStringList start = Paths(5);
        store.replaceAll(start, Titles(start));
        QCoreApplication::processEvents();
        undo.clear();
        const QStringList linesBefore = store.lines(), pathsBefore = store.paths();

        Act([&] {
            switch (kind) {
            case 0: store.append("/n/new.mp3", "New"); break;
            case 1: store.appendMany(Paths(3, "/n/"), Titles(Paths(3, "/n/"))); break;
            case 2: store.removeAt(0); break;
            case 3: store.removeAt(4); break;
            case 4: store.clear(); break;
            case 5: {
                QStringList p = store.paths();
                std::reverse(p.begin(), p.end());
                store.replaceAll(p, Titles(p));
                break;
            }
            case 6: store.move(0, 3); break;
            case 7:
                store.clear();
                store.appendMany(Paths(2, "/l/"), Titles(Paths(2, "/l/")));
                break;
            }
        });
        QVERIFY(store.paths() != pathsBefore || store.lines() != linesBefore);
        const QStringList linesAfter = store.lines(), pathsAfter = store.paths();
        QCOMPARE(undo.undoCount(), 1);

        QVERIFY(undo.undo());
        QCOMPARE(store.lines(), linesBefore);
        QCOMPARE(store.paths(), pathsBefore);
        QVERIFY(!undo.undo());   // one step only
        QCOMPARE(store.paths(), pathsBefore);

        QVERIFY(undo.redo());
        QCOMPARE(store.lines(), linesAfter);
        QCOMPARE(store.paths(), pathsAfter);
        QVERIFY(!undo.redo());
    }

    // A drag is many moves (the line as it stands, renumbered on release): with the
    // drag's hold, all of it is one step. An add of many batches likewise.
    void aDragAndALongAddAreOneStepEach()
    {
        PlaylistStore store;
        PlaylistUndo undo(store);
        const QStringList start = Paths(6);
        store.replaceAll(start, Titles(start));
        QCoreApplication::processEvents();
        undo.clear();
        const QStringList lines = store.lines();

        undo.setDragging(true);
        for (int from = 0; from < 4; ++from) Act([&] { store.moveAsIs(from, from + 1); });
        QVERIFY(!undo.undo());   // refused while the drag holds
        store.UPDATE_LIST_NUMBER();
        undo.setDragging(false);
        QCOMPARE(undo.undoCount(), 1);
        QCOMPARE(store.path(4), start[0]);

        undo.hold();
        for (int batch = 0; batch < 5; ++batch)
            Act([&] { store.appendMany(Paths(2, QStringLiteral("/b%1/").arg(batch)), Titles(Paths(2, "/b/"))); });
        undo.release();
        QCOMPARE(store.count(), 16);
        QCOMPARE(undo.undoCount(), 2);

        QVERIFY(undo.undo());
        QCOMPARE(store.count(), 6);
        QVERIFY(undo.undo());
        QCOMPARE(store.lines(), lines);
        QCOMPARE(store.paths(), start);
    }

    // A click without a move, clearing an empty list, a drag that comes back to its
    // place: no step.
    void changesThatChangeNothingAreNoStep()
    {
        PlaylistStore store;
        PlaylistUndo undo(store);
        Act([&] { store.clear(); });
        undo.setDragging(true);
        undo.setDragging(false);
        QCOMPARE(undo.undoCount(), 0);
        store.replaceAll(Paths(3), Titles(Paths(3)));
        QCoreApplication::processEvents();
        undo.clear();
        undo.setDragging(true);
        Act([&] { store.moveAsIs(0, 2); });
        Act([&] { store.moveAsIs(2, 0); });
        undo.setDragging(false);
        QCOMPARE(undo.undoCount(), 0);
        QVERIFY(!undo.canUndo());
    }

    // Two changes in one turn of the event loop (one command) are one step; an undo
    // right after a change, before the loop turns, undoes that change.
    void oneCommandIsOneStep()
    {
        PlaylistStore store;
        PlaylistUndo undo(store);
        store.replaceAll(Paths(4), Titles(Paths(4)));
        QCoreApplication::processEvents();
        undo.clear();
        const QStringList before = store.paths();
        Act([&] {
            store.removeAt(0);
            store.removeAt(0);
        });
        QCOMPARE(undo.undoCount(), 1);
        store.append("/x.mp3", "X");   // no turn of the loop yet
        QVERIFY(undo.canUndo());
        QVERIFY(undo.undo());
        QCOMPARE(store.count(), 2);
        QVERIFY(undo.undo());
        QCOMPARE(store.paths(), before);
    }

    // 60 changes: 50 undo, the list of the tenth change stays.
    void fiftyStepsOnTheStore()
    {
        PlaylistStore store;
        PlaylistUndo undo(store);
        for (int i = 0; i < 60; ++i) Act([&] { store.append(QStringLiteral("/p/%1").arg(i), "T"); });
        QCOMPARE(undo.undoCount(), 50);
        int undone = 0;
        while (undo.undo()) ++undone;
        QCOMPARE(undone, 50);
        QCOMPARE(store.count(), 10);
    }

    // The loaded entry: a removal before it and its undo put its number back; undoing
    // the removal of the loaded entry itself finds it again; an add it is not in
    // leaves it where it stands.
    void theLoadedEntryFollowsTheUndo()
    {
        PlaylistStore store;
        PlaylistUndo undo(store);
        Loaded loaded;
        undo.setLoadedEntry(loaded.entry(store));
        const QStringList start = Paths(5);
        store.replaceAll(start, Titles(start));
        QCoreApplication::processEvents();
        undo.clear();
        loaded.index = 3;
        loaded.path = start[3];

        Act([&] { store.removeAt(0); });
        loaded.index = 2;   // the player follows the removal
        QVERIFY(undo.undo());
        QCOMPARE(loaded.followed, 3);
        QVERIFY(undo.redo());
        QCOMPARE(loaded.followed, 2);

        Act([&] { store.removeAt(2); });   // the loaded entry itself
        loaded.index = -1;
        QVERIFY(undo.undo());
        QCOMPARE(loaded.followed, 2);
        QCOMPARE(store.path(2), start[3]);

        // Nothing loaded: the undo says so.
        loaded.path.clear();
        Act([&] { store.removeAt(0); });
        QVERIFY(undo.undo());
        QCOMPARE(loaded.followed, -1);
    }
};

QTEST_GUILESS_MAIN(PlaylistUndoTest)
#include "PlaylistUndoTest.moc"
