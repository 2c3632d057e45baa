// The file associations dialog on a private desktop (XdgTree): the two lists from the
// file classes (one extension already ours, one another program's, one unknown to the
// MIME database), Add and what it writes or leaves alone, the "already associated"
// message, and the extension box that takes no typing.

#include "XdgTree.h"
#include "common/AppPath.h"
#include "common/Globals.h"
#include "common/MessageBox.h"
#include "platform/DesktopFiles.h"
#include "shell/Form9.h"
#include "shell/Module1.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
// Rows come back in display order, so comparing the result checks the sorting as well as the
// texts.
QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}
QStringList Offered(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}
// Chooses an extension from the box's list as a click does.
void Choose(Form9& d, const QString& extension) {
    const int i = d.Combo1()->findText(extension);
    // QVERIFY2 returns from this helper only: a missing extension fails the test, but the calling
    // test function still runs on.
    QVERIFY2(i >= 0, qPrintable(extension + " is not offered"));
    d.Combo1()->setCurrentIndex(i);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is sent by
    // hand to reach whatever the dialog does on a click.
    emit d.Combo1()->activated(i);
}

// The user's mimeapps.list as found: comments, other groups and other programs' lines.
const QByteArray kMimeApps =
    "# written by hand\n"
    "[Added Associations]\n"
    "audio/x-wav=other.desktop;\n"
    "\n"
    "[Default Applications]\n"
    "text/plain=editor.desktop\n"
    "audio/mpeg=AmbrelTone_.mp3.desktop\n"
    "audio/x-wav=other.desktop\n"
    "# the end of the defaults\n"
    "\n"
    "[Removed Associations]\n"
    "audio/midi=other.desktop;\n";
}  // namespace

class AssociationsDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<XdgTree> xdg_;
    // The other program's entry and its bytes as installed, kept to show that Add leaves that
    // entry untouched.
    QString other_;
    QByteArray otherBytes_;

private slots:
    void init() {
        // A new tree for each test function, made before anything is written, so that no test sees
        // the associations another one added.
        xdg_ = std::make_unique<XdgTree>();
        // The flag is global and some tests set it, so it has to be put back here.
        g::GreekInterface = false;
        // .mp3 is ours already, .wav is another program's, .wax is unknown.
        QVERIFY(platform::WriteOwnDesktopEntry("AmbrelTone_.mp3.desktop", "Tindrel", "Songs", AssociationCommand(),
                                               {"audio/mpeg"}));
        other_ = xdg_->installOtherProgram("other.desktop", "Other Player", "/usr/bin/other %U");
        otherBytes_ = XdgTree::read(other_);
        // Written after both entries, so the tests can compare the file with kMimeApps whatever
        // the calls above did to it.
        XdgTree::write(xdg_->userMimeApps(), kMimeApps);
    }
    void cleanup() { xdg_.reset(); }

    void theListsComeFromTheFileClasses() {
        Form9 d;
        // A row needs both our class and our current command. The extensions that fail either test
        // go to the box instead, so .mp3 is missing there.
        QCOMPARE(Lines(d.List1()), QStringList({".mp3  ##  Songs"}));
        QCOMPARE(Offered(d.Combo1()),
                 QStringList({".mid", ".wma", ".wax", ".wav", ".flac", ".ogg", ".oga", ".opus", ".m4a", ".aac"}));
        QCOMPARE(d.Combo1()->currentText(), QString());
        QCOMPARE(d.Label1(1)->text(), QString("Extension"));
        QCOMPARE(d.Label1(0)->text(), QString("Description"));
        QCOMPARE(d.Command1()->text(), QString("Add"));
        // 15 twips make a pixel: 5160 / 15 = 344 and 3255 / 15 = 217.
        QCOMPARE(d.size(), QSize(344, 217));   // 5160 x 3255 twips
    }

    void greekTexts() {
        // Set before the dialog is built, because the labels are compared right after
        // construction.
        g::GreekInterface = true;
        Form9 d;
        QCOMPARE(d.Label1(1)->text(), QString("Προέκταση Αρχείου:"));
        QCOMPARE(d.Label1(0)->text(), QString("Περιγραφή:"));
        QCOMPARE(d.Command1()->text(), QString("Πρόσθεση"));
    }

    void addPointsAnotherProgramsTypeAtOurEntry() {
        Form9 d;
        Choose(d, ".wav");
        // The class is the default entry's file name without its suffix: audio/x-wav leads to
        // other.desktop, hence "other".
        QCOMPARE(d.CurrentClass, QString("other"));
        QCOMPARE(d.Text1()->text(), QString("Other Player"));   // that class's description
        d.Text1()->setText("Waves");
        // In place before the click, so that a message raised by Add is counted.
        ScopedMessageResponder messages;
        d.Command1()->click();
        QCOMPARE(int(messages.shown().size()), 0);
        QCOMPARE(Lines(d.List1()), QStringList({".wav  ##  Waves", ".mp3  ##  Songs"}));   // last offered first
        QCOMPARE(Offered(d.Combo1()), QStringList({".mid", ".wma", ".wax", ".flac", ".ogg", ".oga", ".opus", ".m4a", ".aac"}));
        QCOMPARE(d.Text1()->text(), QString());
        QCOMPARE(d.CurrentClass, QString("AmbrelTone_.wav"));
        // Our line changed and nothing else; the other program's entry as it was.
        QByteArray expected = kMimeApps;
        // The pattern has no semicolon before the line end, so it matches the line under Default
        // Applications and not the similar one under Added Associations.
        expected.replace("audio/x-wav=other.desktop\n", "audio/x-wav=AmbrelTone_.wav.desktop\n");
        QCOMPARE(XdgTree::read(xdg_->userMimeApps()), expected);
        QCOMPARE(XdgTree::read(other_), otherBytes_);
        // A file of this name in the user's directory would take precedence over the installed
        // one, so Add must not leave a copy there.
        QVERIFY(!QFileInfo::exists(xdg_->userApplications() + "/other.desktop"));
        QCOMPARE(platform::DesktopEntryValue("AmbrelTone_.wav.desktop", "Exec"), AssociationCommand());
    }

    void anUnknownTypeStaysOfferedWithoutAMessage() {
        Form9 d;
        Choose(d, ".wax");
        // With no MIME type for .wax there is no default entry to look up, so the class stays
        // empty and Add has nothing to write.
        QCOMPARE(d.CurrentClass, QString());
        ScopedMessageResponder messages;
        d.Command1()->click();
        QCOMPARE(int(messages.shown().size()), 0);
        QVERIFY(Offered(d.Combo1()).contains(".wax"));
        QCOMPARE(XdgTree::read(xdg_->userMimeApps()), kMimeApps);
        QVERIFY(!QFileInfo::exists(xdg_->userApplications() + "/AmbrelTone_.wax.desktop"));
    }

    void anExtensionWithoutClassGetsOursAndAnEmptyDescription() {
        Form9 d;
        Choose(d, ".mid");
        // kMimeApps names audio/midi only under Removed Associations, so no default gives .mid a
        // class or a description.
        QCOMPARE(d.Text1()->text(), QString());
        d.Command1()->click();
        QCOMPARE(Lines(d.List1()).first(), QString(".mid  ##  "));
        QCOMPARE(ReadClassesValue(".mid", ""), QString("AmbrelTone_.mid"));
        // The line breaks at both ends demand a whole line. kMimeApps has no such line, so Add
        // must have inserted it.
        QVERIFY(XdgTree::read(xdg_->userMimeApps()).contains("\naudio/midi=AmbrelTone_.mid.desktop\n"));
    }

    void alreadyAssociatedOrNothingChosen() {
        Form9 d;
        ScopedMessageResponder messages;
        d.Command1()->click();   // nothing chosen: nothing at all
        QCOMPARE(int(messages.shown().size()), 0);
        d.List1()->setCurrentRow(0);
        // setCurrentRow does not emit itemClicked, so the click is signalled by hand; it fills the
        // box and the description from the row.
        emit d.List1()->itemClicked(d.List1()->item(0));
        QCOMPARE(d.Combo1()->currentText(), QString(".mp3"));
        QCOMPARE(d.Text1()->text(), QString("Songs"));
        d.Command1()->click();
        QCOMPARE(int(messages.shown().size()), 1);
        QCOMPARE(messages.shown()[0].text, QString("This file is already associated."));
        QCOMPARE(XdgTree::read(xdg_->userMimeApps()), kMimeApps);
        // Changed while the dialog is open: the message picks its language when Add is pressed,
        // not when the dialog is built.
        g::GreekInterface = true;
        d.Command1()->click();
        QCOMPARE(messages.shown().back().text, QString("Ήδη υπάρχει συσχέτιση για αυτό το αρχειο."));
    }

    void theCommandMatchesInAnyLetterCaseOnly() {
        // Another letter case still counts; another folder does not, until Add rewrites it.
        QVERIFY(platform::WriteOwnDesktopEntry("AmbrelTone_.mp3.desktop", "Tindrel", "Songs",
                                               AssociationCommand().toUpper(), {"audio/mpeg"}));
        {
            // The inner block destroys this dialog before the program's path changes; the next one
            // reads the classes afresh.
            Form9 d;
            QCOMPARE(Lines(d.List1()), QStringList({".mp3  ##  Songs"}));
        }
        // The command is built from this path, so the stored one no longer matches and .mp3 moves
        // from the list to the box.
        OverrideAppPath(xdg_->env.root() + "/moved");
        Form9 d;
        QCOMPARE(d.List1()->count(), 0);
        Choose(d, ".mp3");
        QCOMPARE(d.CurrentClass, QString("AmbrelTone_.mp3"));   // ours: reused
        QCOMPARE(d.Text1()->text(), QString("Songs"));
        d.Command1()->click();
        QCOMPARE(Lines(d.List1()), QStringList({".mp3  ##  Songs"}));
        QCOMPARE(platform::DesktopEntryValue("AmbrelTone_.mp3.desktop", "Exec"),
                 xdg_->env.root() + "/moved/tindrel %F");
        OverrideAppPath(xdg_->env.appDir());
    }

    void twoExtensionsOfOneClassOpenTogether() {
        // .wav names our .mp3 class too, from an older folder: one Add for .mp3 brings both.
        OverrideAppPath(xdg_->env.root() + "/old");
        // AssociationCommand() is evaluated while the old folder is in force, which stores an
        // outdated command in the entry.
        QVERIFY(platform::WriteOwnDesktopEntry("AmbrelTone_.mp3.desktop", "Tindrel", "Both", AssociationCommand(),
                                               {"audio/mpeg", "audio/x-wav"}));
        // audio/mpeg already points at this entry in kMimeApps; audio/x-wav still has to be taken
        // from other.desktop.
        QVERIFY(platform::SetDefaultDesktopEntry("audio/x-wav", "AmbrelTone_.mp3.desktop"));
        OverrideAppPath(xdg_->env.appDir());
        Form9 d;
        QCOMPARE(d.List1()->count(), 0);
        Choose(d, ".mp3");
        d.Command1()->click();
        // Both extensions share one entry, so rewriting its command once makes both match, and
        // both show its description.
        QCOMPARE(Lines(d.List1()), QStringList({".wav  ##  Both", ".mp3  ##  Both"}));
    }

    void theExtensionBoxTakesNoTyping() {
        Form9 d;
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Combo1()->setFocus();
        // Keys go straight to the line edit, where typed text would show. Down would normally pick
        // an entry, so an empty text and class prove that both were ignored.
        QTest::keyClicks(d.Combo1()->lineEdit(), ".ogg");
        QTest::keyClick(d.Combo1(), Qt::Key_Down);
        QCOMPARE(d.Combo1()->currentText(), QString());
        QCOMPARE(d.CurrentClass, QString());
    }
};

// Supplies main() with a QApplication, which the widgets need before they can be created.
QTEST_MAIN(AssociationsDialogTest)
#include "AssociationsDialogTest.moc"
