// The About box: its texts in both languages with the version from the build, the
// author address from its setting, the mail link, and its opener's rules (the title
// from the options menu, the windows disabled while it is open, Enter and Esc).

#include "TestEnv.h"
#include "common/Globals.h"
#include "platform/Settings.h"
#include "playlist/PlaylistStore.h"
#include "shell/Form3.h"
#include "shell/Form5.h"
#include "shell/ShellDialogs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>

namespace {
QList<QUrl> g_opened;
bool RecordUrl(const QUrl& url) {
    g_opened << url;
    return false;   // as on a system without a mail program
}
}  // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;

private slots:
    void init() {
        env_ = std::make_unique<TestEnv>();
        g::GreekInterface = false;
        g::DialogOpen = 0;
        g_opened.clear();
        Form3::setUrlOpener(&RecordUrl);
    }
    void cleanup() {
        Form3::setUrlOpener(nullptr);
        env_.reset();
    }

    void englishTexts() {
        Form3 box{QCursor(Qt::PointingHandCursor)};
        QCOMPARE(box.windowTitle(), QString("About Tindrel "));
        QCOMPARE(box.lblTitle()->text(), QString("Tindrel"));
        QCOMPARE(box.Label1()->text(), QString("Version: 1.1"));
        QCOMPARE(box.lblComments()->text(), QString("Programming: Velmoran"));
        QCOMPARE(box.Label3()->text(), QString("E-mail: ") + kAuthorMail);
        QCOMPARE(box.Label3()->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(box.size(), QSize(260, 192));   // 3900 x 2880 twips
        QCOMPARE(box.cmdOK()->geometry(), QRect(88, 164, 84, 23));
        QVERIFY(box.cmdOK()->isDefault());
    }

    void greekTexts() {
        g::GreekInterface = true;
        Form3 box{QCursor()};
        QCOMPARE(box.windowTitle(), QString("Σχετικά με το Tindrel "));
        QCOMPARE(box.Label1()->text(), QString("Έκδοση προγράμματος: 1.1"));
        QCOMPARE(box.lblComments()->text(), QString("Προγραμματισμός: Velmoran"));
        QCOMPARE(box.lblTitle()->text(), QString("Tindrel"));
    }

    void theAddressComesFromItsSettingAndTheLinkMailsIt() {
        platform::SaveSetting("Velmoran", "Tindrel", "About.Mail", "someone@example.net");
        Form3 box{QCursor()};
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.Label3()->text(), QString("E-mail: someone@example.net"));
        QTest::mouseClick(box.Label3(), Qt::LeftButton);
        QCOMPARE(g_opened, QList<QUrl>({QUrl("mailto:someone@example.net")}));
        QVERIFY(box.isVisible());   // nothing else happens when no mail program answers
    }

    void theOpenerTitlesDisablesAndEnablesAgain() {
        PlaylistStore store;
        QWidget main, list;
        Form5 menus;
        ShellDialogs dialogs({&main, [&] { return &list; }, &store, [] { return -1; }, QCursor()}, &menus);
        // From the options menu: titled with the entry's text.
        menus.sxetikk->trigger();
        QPointer<Form3> box = dialogs.about();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QString("About"));
        QCOMPARE(g::DialogOpen, int16_t(1));
        QVERIFY(!main.isEnabled());
        QVERIFY(!list.isEnabled());
        menus.refreshTrayMenu();
        QVERIFY(!menus.sxetika->isEnabled());   // cannot be opened twice
        QTest::keyClick(box.data(), Qt::Key_Escape);
        QTRY_VERIFY(!box);
        QCOMPARE(g::DialogOpen, int16_t(0));
        QVERIFY(main.isEnabled());
        QVERIFY(list.isEnabled());
        menus.refreshTrayMenu();
        QVERIFY(menus.sxetika->isEnabled());

        // From the tray menu: its own title; Enter presses OK.
        menus.sxetika->trigger();
        box = dialogs.about();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QString("About Tindrel "));
        QVERIFY(!main.isEnabled());
        box->show();
        QTest::keyClick(box.data(), Qt::Key_Return);
        QTRY_VERIFY(!box);
        QVERIFY(main.isEnabled());
        QCOMPARE(g::DialogOpen, int16_t(0));
    }

    // The associations dialog keeps the main and the playlist window from input, as the
    // other two do, without blocking the rest of the program: the tray menu opens over
    // it, its About entry disabled and the others working.
    void theAssociationsEntryOpensItsDialogModalToThePlayersWindows() {
        PlaylistStore store;
        store.append("/m/a.mp3", "a");
        QWidget main, list;
        main.show();
        list.show();
        Form5 menus;
        menus.setPlaylistStore(&store);
        ShellDialogs dialogs({&main, [&] { return &list; }, &store, [] { return -1; }, QCursor()}, &menus);
        QSignalSpy tracks(&menus, &Form5::trackChosen);
        menus.rytmiseis_menu->trigger();
        QPointer<Form9> d = dialogs.associations();
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowExposed(d.data()));
        QCOMPARE(d->windowTitle(), QString("File Formats"));
        QCOMPARE(g::DialogOpen, int16_t(1));
        QVERIFY(!main.isEnabled());
        QVERIFY(!list.isEnabled());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The tray menu: it opens, About is disabled, a track entry plays.
        menus.trayRightPressed();
        QMenu* tray = menus.as87_2();
        QTRY_VERIFY(tray->isVisible());
        QVERIFY(!menus.sxetika->isEnabled());
        QAction* first = menus.ww(0);
        QVERIFY(first && first->isEnabled());
        QTest::mouseClick(tray, Qt::LeftButton, {}, tray->actionGeometry(menus.Tracks()->menuAction()).center());
        QMenu* entries = menus.Tracks();
        QTRY_VERIFY(entries->isVisible());
        QTest::mouseClick(entries, Qt::LeftButton, {}, entries->actionGeometry(first).center());
        QTRY_COMPARE(tracks.count(), 1);
        // No other dialog while it is open.
        menus.sxetikk->trigger();
        QVERIFY(!dialogs.about());
        d->close();
        QTRY_VERIFY(!d);
        QCOMPARE(g::DialogOpen, int16_t(0));
        QVERIFY(main.isEnabled());
        QVERIFY(list.isEnabled());
    }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
