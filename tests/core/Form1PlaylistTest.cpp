// The playlist's commands as the player carries them out: Remove all closes the track
// and blanks its labels, a saved list that is gone leaves the song playing, closing the
// playlist window from the window manager keeps the show-playlist tick in step, and the
// exit in the middle of an add saves what was added.

#include "Form1Fixture.h"

#include "common/DataFile.h"
#include "common/Globals.h"
#include "common/MessageBox.h"
#include "playlist/Form2.h"
#include "core/Player.h"
#include "playlist/ListFiles.h"
#include "playlist/PlaylistAdder.h"
#include "playlist/PlaylistStore.h"
#include "shell/Form5.h"
#include "skin/SkinLabel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QApplication>
#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>

class Form1PlaylistTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetGlobals(); }

    void removeAllAnsweredBothWays()
    {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3"), b = p.copyMedia("tone-5s.wav", "b.wav");
        p.writeDefaultList({a, b});
        Form1& f = p.start();
        p.player->UpdateMP3(1, true);
        QVERIFY(TestPlayer::waitForMode("playing"));
        QVERIFY(!f.Label1()->text().isEmpty());
        QCOMPARE(f.Label10()->text(), QString("2"));

        ScopedMessageResponder answers(MessageAnswer::No);
        f.form5()->removeALL->trigger();
        QCOMPARE(answers.shown().size(), size_t(1));
        QCOMPARE(p.player->store().count(), 2);
        QCOMPARE(TestPlayer::mode(), QString("playing"));

        answers.setAnswer(MessageAnswer::Yes);
        f.form5()->removeALL->trigger();
        QCOMPARE(p.player->store().count(), 0);
        QVERIFY(TestPlayer::mode() != QLatin1String("playing"));   // the device is closed
        QCOMPARE(f.Label1()->text(), QString());
        QCOMPARE(f.Label10()->text(), QString());
        QCOMPARE(g::CurrentTrack, int16_t(1));
        QTest::qWait(450);   // the title does not scroll back in
        QCOMPARE(f.Label1()->text(), QString());
    }

    void removeTrackWithNothingSelected()
    {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3");
        p.writeDefaultList({a});
        Form1& f = p.start();
        f.form2()->setSelectedIndex(-1);
        ScopedMessageResponder answers;
        f.form5()->removefile->trigger();
        QCOMPARE(answers.shown().size(), size_t(1));
        QCOMPARE(answers.shown()[0].text, QString("You must select first a track from list"));
        QCOMPARE(p.player->store().count(), 1);
    }

    void savedListGoneLeavesTheSongPlaying()
    {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3"), b = p.copyMedia("tone-5s.wav", "b.wav");
        p.writeDefaultList({a});
        Form1& f = p.start();
        p.player->UpdateMP3(0, true);
        QVERIFY(TestPlayer::waitForMode("playing"));
        PlaylistStore jazz;
        jazz.append(b, "Jazz");
        QVERIFY(SaveList(jazz, p.env.appDir() + "/Lists/jazz.list"));
        QVERIFY(SaveList(jazz, p.env.appDir() + "/Lists/rock.list"));
        f.form5()->refreshOptionsMenu();
        QCOMPARE(f.form5()->ListMenuCount(), 2);
        QAction* rock = f.form5()->ListMenu(1);
        QCOMPARE(rock->text(), QString("rock.list"));
        QVERIFY(QFile::remove(p.env.appDir() + "/Lists/rock.list"));   // after the menu opened
        rock->trigger();
        QCOMPARE(TestPlayer::mode(), QString("playing"));
        QCOMPARE(p.player->store().path(0), a);

        f.form5()->ListMenu(0)->trigger();   // jazz.list: loaded, its first entry stopped
        QCOMPARE(p.player->store().path(0), b);
        QVERIFY(TestPlayer::waitForMode("stopped"));
        QCOMPARE(f.Label10()->text(), QString("1"));
    }

    void windowManagerCloseKeepsTheToggleInStep()
    {
        TestPlayer p;
        Form1& f = p.start();
        f.form5()->Show_List_Menu2->trigger();
        Form2* list = f.form2();
        QVERIFY(list->isVisible());
        QCOMPARE(g::ListShown, int16_t(-1));
        // Alt+F4 or the window manager's close button: a close event from outside the
        // program (spontaneous), handed to the window as the window system hands it
        // (sendEvent would mark it the program's own).
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        static_cast<QObject*>(list)->event(&close);
        QVERIFY(!close.isAccepted());
        QVERIFY(!list->isVisible());
        QVERIFY(!f.form5()->Show_List_Menu2->isChecked());
        QCOMPARE(g::ListShown, int16_t(0));
        QCOMPARE(f.form2(), list);   // hidden, not destroyed
        // One click of the toggle shows it again.
        f.form5()->Show_List_Menu2->trigger();
        QVERIFY(list->isVisible());
        QCOMPARE(g::ListShown, int16_t(-1));
    }

    void exitWhileAddingSavesWhatWasAdded()
    {
        TestPlayer p;
        const QString folder = p.env.root() + "/many";
        QDir().mkpath(folder);
        for (int i = 0; i < 4000; ++i) {
            QFile file(QString("%1/f%2.mp3").arg(folder).arg(i, 4, 10, QChar('0')));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        p.start();
        p.player->adder().addFolder(folder);
        QTRY_VERIFY(p.player->store().count() > 0);
        p.exit();
        PlaylistStore saved;
        LoadList(saved, p.env.appDir() + "/Default.list");
        QVERIFY(saved.count() > 0);
        for (int i = 0; i < saved.count(); ++i)
            QCOMPARE(saved.path(i), QString("%1/f%2.mp3").arg(folder).arg(i, 4, 10, QChar('0')));
    }
};

QTEST_MAIN(Form1PlaylistTest)
#include "Form1PlaylistTest.moc"
