// The playlist written to its file as it changes: every kind of change reaches the file,
// a burst of changes is one write, entries the file holds are not written again, and a
// read-back of the file first gets the changes not yet written (unless another program
// wrote the file since).

#include "playlist/ListAutoSave.h"
#include "playlist/ListFiles.h"
#include "playlist/PlaylistAdder.h"
#include "playlist/PlaylistStore.h"

#include "TestEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <functional>

namespace {
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Expected(const PlaylistStore& store) { return ListFileBytes(store.lines(), store.paths()); }

void Fill(PlaylistStore& store, int n) {
    for (int i = 0; i < n; ++i) store.append(QString("/music/%1.mp3").arg(i), QString("Song %1").arg(i));
}
}  // namespace

class ListAutoSaveTest : public QObject {
    Q_OBJECT
private slots:
    void everyKindOfChangeIsWritten_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("add") << 0;
        QTest::newRow("add many") << 1;
        QTest::newRow("remove") << 2;
        QTest::newRow("drag") << 3;
        QTest::newRow("sort") << 4;
        QTest::newRow("remove all") << 5;
        QTest::newRow("a list loaded") << 6;
    }
    void everyKindOfChangeIsWritten() {
        QFETCH(int, kind);
        TestEnv env;
        const QString file = env.appDir() + "/Default.list";
        PlaylistStore store;
        Fill(store, 4);
        ASSERT_SAVED(store, file);
        ListAutoSave save(store, file);
        save.start();
        save.markSaved();
        const QByteArray before = ReadAll(file);
        PlaylistStore other;
        other.append("/other/x.mp3", "X");
        other.append("/other/y.mp3", "Y");
        QVERIFY(SaveList(other, env.appDir() + "/Other.list"));
        const std::function<void()> changes[] = {
            [&] { store.append("/music/new.mp3", "New"); },
            [&] { store.appendMany({"/m/a.mp3", "/m/b.mp3"}, {"A", "B"}); },
            [&] { store.removeAt(1); },
            [&] {
                store.moveAsIs(0, 3);   // as a drag does, numbers put right on release
                store.UPDATE_LIST_NUMBER();
            },
            [&] {
                QStringList paths = store.paths(), titles;
                std::reverse(paths.begin(), paths.end());
                for (int i = store.count() - 1; i >= 0; --i) titles << store.title(i);
                store.replaceAll(paths, titles);
            },
            [&] { store.clear(); },
            [&] { QVERIFY(LoadList(store, env.appDir() + "/Other.list")); },
        };
        changes[kind]();
        // Written within the delay, in the exit's format (an emptied list as its header).
        QTRY_COMPARE_WITH_TIMEOUT(ReadAll(file), Expected(store), 10000);
        QVERIFY(ReadAll(file) != before);
        QCOMPARE(save.writes(), 1);
        if (kind == 5) QCOMPARE(ReadAll(file), QByteArray("#EXTM2U\r\n"));
        if (kind == 3) QVERIFY(ReadAll(file).startsWith("#EXTM2U\r\n#EXTINF:Song 1\r\n/music/1.mp3\r\n"));
    }

    // 10,000 single adds in one go are one write, not 10,000.
    void aBurstOfChangesIsOneWrite() {
        TestEnv env;
        const QString file = env.appDir() + "/Default.list";
        PlaylistStore store;
        ListAutoSave save(store, file);
        save.start();
        Fill(store, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(ReadAll(file), Expected(store), 10000);
        QCOMPARE(save.writes(), 1);
        QCOMPARE(save.failures(), 0);
    }

    // A 10,000-file add through the adder (slices appended as the titles are read):
    // no more writes than one a delay, and the file ends with every entry.
    void anAddOfManyFilesWritesAFewTimes() {
        TestEnv env;
        const QString file = env.appDir() + "/Default.list";
        PlaylistStore store;
        PlaylistAdder adder(store);
        ListAutoSave save(store, file);
        save.start();
        QStringList paths;
        for (int i = 0; i < 10000; ++i) paths << QString("/music/%1.mp3").arg(i);
        QElapsedTimer clock;
        clock.start();
        adder.addPaths(paths, false);
        QTRY_VERIFY_WITH_TIMEOUT(!adder.busy(), 60000);
        QCOMPARE(store.count(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(ReadAll(file), Expected(store), 10000);
        const qint64 elapsed = clock.elapsed();
        QVERIFY(save.writes() >= 1);
        QVERIFY2(save.writes() <= elapsed / ListAutoSave::kDelayMs + 1,
                 qPrintable(QString("%1 writes in %2 ms").arg(save.writes()).arg(elapsed)));
    }

    // Nothing is written before start(), and the same entries (a title refreshed, an
    // entry moved away and back) are not written again.
    void theSameEntriesAreNotWrittenAgain() {
        TestEnv env;
        const QString file = env.appDir() + "/Default.list";
        PlaylistStore store;
        ListAutoSave save(store, file);
        Fill(store, 3);
        save.flush();
        QVERIFY(!QFile::exists(file));
        save.start();
        save.markSaved();
        store.setTitle(1, "Another title");
        store.move(0, 2);
        store.move(2, 0);
        save.flush();
        QCOMPARE(save.writes(), 0);
        QVERIFY(!QFile::exists(file));
        store.move(0, 2);
        save.flush();   // written now, and waited for
        QCOMPARE(save.writes(), 1);
        QCOMPARE(ReadAll(file), Expected(store));
    }

    // Before the file is read back: its own changes not yet written go first; a file
    // another program wrote since wins, and the changes not yet written are dropped.
    void aReadBackGetsTheLatestListUnlessAnotherWroteTheFile() {
        for (const bool another : {false, true}) {
            TestEnv env;
            const QString file = env.appDir() + "/Default.list";
            PlaylistStore store;
            Fill(store, 3);
            QVERIFY(SaveList(store, file));
            ListAutoSave save(store, file);
            save.start();
            save.markSaved();
            QTest::qWait(20);   // the file's time of change tells the two writes apart
            PlaylistStore theirs;
            theirs.append("/theirs.mp3", "Theirs");
            if (another) QVERIFY(SaveList(theirs, file));
            store.append("/music/latest.mp3", "Latest");
            save.settle();
            QCOMPARE(ReadAll(file), another ? Expected(theirs) : Expected(store));
            QCOMPARE(save.writes(), another ? 0 : 1);
            QTest::qWait(2 * ListAutoSave::kDelayMs);
            QCOMPARE(save.writes(), another ? 0 : 1);   // nothing waits for a write any more
        }
    }

    // No file yet (a first start): a read-back still gets the change not yet written.
    void aReadBackWithoutAFileYetGetsTheLatestList() {
        TestEnv env;
        const QString file = env.appDir() + "/Default.list";
        PlaylistStore store;
        ListAutoSave save(store, file);
        save.start();
        store.append("/music/latest.mp3", "Latest");
        save.settle();
        QCOMPARE(ReadAll(file), Expected(store));
        QCOMPARE(save.writes(), 1);
    }

    // stop(): a change not yet written stays unwritten (the exit writes the list).
    void stopDropsWhatIsNotWritten() {
        TestEnv env;
        const QString file = env.appDir() + "/Default.list";
        PlaylistStore store;
        ListAutoSave save(store, file);
        save.start();
        store.append("/a.mp3", "A");
        save.stop();
        QTest::qWait(2 * ListAutoSave::kDelayMs);
        QCOMPARE(save.writes(), 0);
        QVERIFY(!QFile::exists(file));
    }

private:
    static void ASSERT_SAVED(const PlaylistStore& store, const QString& file) { QVERIFY(SaveList(store, file)); }
};

QTEST_GUILESS_MAIN(ListAutoSaveTest)
#include "ListAutoSaveTest.moc"
