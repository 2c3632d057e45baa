// The track information dialog on the offscreen platform: what it shows of a file
// (tag fields, genre, size and frame details), Save and its failure, the typing
// limits, and its opener's rules (the empty playlist, the entry shown, the windows
// disabled while it is open, the place above the main window).

#include "FailingSync.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "common/Globals.h"
#include "common/MessageBox.h"
#include "platform/CodePage.h"
#include "playlist/PlaylistStore.h"
#include "shell/Form5.h"
#include "shell/ShellDialogs.h"
#include "trackinfo/Form4.h"
#include "trackinfo/ID3Tag.h"
#include "trackinfo/RichTag.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <memory>
#include <optional>

namespace {
// Pads with spaces up to the width and, because of the last argument, cuts what is longer, so each
// tag field keeps its fixed size whatever text a test passes.
QByteArray Field(const QByteArray& text, int width) { return text.leftJustified(width, ' ', true); }

// An MP3 frame header (128Kbit 44Khz jstereo), some audio and, unless genre is -1, an
// ID3v1 tag.
QByteArray Mp3Bytes(int genre, const QByteArray& title = "Rain", const QByteArray& artist = "Band1") {
    // The explicit length 4 takes the header as raw bytes. Header and filler make 404 bytes, the
    // size of a file without a tag.
    QByteArray bytes = QByteArray("\xff\xfb\x90\x64", 4) + QByteArray(400, '\x55');
    if (genre < 0) return bytes;
    // The tag adds 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes, so a tagged file has 532. The genre
    // goes in as a single char: code 0 still adds its byte, and 255 is stored as 0xff.
    return bytes + "TAG" + Field(title, 30) + Field(artist, 30) + Field("Album", 30) + "1999" +
           Field("Nice", 30) + char(genre);
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs an encoder; true when it ended well.
bool Encode(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForStarted(10000) && p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit &&
           p.exitCode() == 0;
}
}  // namespace

class TrackInfoDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;

    // A dialog on these files, showing entry index.
    std::unique_ptr<Form4> open(const QStringList& paths, int index = 0) {
        // The dialog takes paths and display lines as parallel lists, so both need the same length
        // and order. Entry 0 gets the line "1. Entry 0": the shown number is one above the index.
        QStringList lines;
        for (int i = 0; i < paths.size(); ++i) lines << PlaylistStore::numbered(i, QString("Entry %1").arg(i));
        auto dialog = std::make_unique<Form4>(paths, lines, index);
        // The unique_ptr owns the dialog. If closing also deleted it, the pointer would delete it
        // a second time.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        return dialog;
    }
    QString file(const QString& name, const QByteArray& bytes) { return env_->writeFile(name, bytes); }

private slots:
    void init() {
        env_ = std::make_unique<TestEnv>();
        // These globals outlive a test, and several tests leave GreekInterface on, so both are put
        // back before each test or data row.
        g::GreekInterface = false;
        g::DialogOpen = 0;
    }
    // Dialogs and stores are locals of the test functions, so they are already destroyed when the
    // environment goes.
    void cleanup() { env_.reset(); }

    void showsTheTagTheSizeAndTheDetails() {
        const QString song = file("song.mp3", Mp3Bytes(17));
        auto d = open({song});
        QCOMPARE(d->Text7()->text(), song);
        QCOMPARE(d->Text2()->text(), QString("Rain"));
        QCOMPARE(d->Text3()->text(), QString("Band1"));
        QCOMPARE(d->Text4()->text(), QString("Album"));
        QCOMPARE(d->Text5()->text(), QString("1999"));
        QCOMPARE(d->Text6()->text(), QString("Nice"));
        QCOMPARE(d->Text1()->currentText(), QString("Rock"));
        QCOMPARE(d->Text1()->count(), 126);
        // 404 bytes of header and audio plus the 128-byte tag: the size shown is that of the whole
        // file.
        QCOMPARE(d->Label(7)->text(), QString("532 bytes."));
        QCOMPARE(d->Label(8)->text(), QString("128Kbit"));
        QCOMPARE(d->Label(9)->text(), QString("44Khz"));
        QCOMPARE(d->Label(10)->text(), QString("jstereo"));
        QCOMPARE(d->Label(1)->text(), QString("Title:"));
        QCOMPARE(d->Label(11)->text(), QString("Category:"));
        QCOMPARE(d->Command4()->text(), QString("Save"));
        QCOMPARE(d->size(), QSize(463, 277));   // 6945 x 4155 twips
        QVERIFY(d->windowFlags() & Qt::Tool);
        // The hint combines the minimize and maximize bits, so the check fails if either button is
        // present.
        QVERIFY(!(d->windowFlags() & Qt::WindowMinMaxButtonsHint));
    }

    void greekTexts() {
        g::GreekInterface = true;
        auto d = open({file("song.mp3", Mp3Bytes(17))});
        QCOMPARE(d->Label(1)->text(), QString("Τίτλος :"));
        QCOMPARE(d->Label(5)->text(), QString("Σχόλια :"));
        QCOMPARE(d->Label(6)->text(), QString("Μέγεθος Αρχείου:"));
        QCOMPARE(d->Command4()->text(), QString("Αποθήκευση"));
    }

    // Every caption of the dialog is shown whole in its label, in both languages (the
    // left group's labels end where the text boxes begin).
    void theCaptionsFitTheirLabels_data() {
        // Qt Test pairs this function with the test of the same name without "_data" and runs that
        // test once for each row.
        QTest::addColumn<bool>("greek");
        QTest::newRow("English") << false;
        QTest::newRow("Greek") << true;
    }
    void theCaptionsFitTheirLabels() {
        QFETCH(bool, greek);
        g::GreekInterface = greek;
        auto d = open({file("song.mp3", Mp3Bytes(17))});
        // Labels 7 to 10 are left out because they hold values read from the file, not captions.
        for (int i : {1, 2, 3, 4, 5, 6, 11}) {
            const QLabel* label = d->Label(i);
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            // contentsRect leaves out the label's frame and margins, so this is the width the text
            // really has. On failure the message gives both widths in pixels.
            QVERIFY2(needed <= label->contentsRect().width(),
                     qPrintable(QString("Label%1 \"%2\" needs %3 pixels, has %4")
                                    .arg(i).arg(label->text()).arg(needed)
                                    .arg(label->contentsRect().width())));
        }
    }

    void blankGenresAndWhatSaveWritesForThem_data() {
        // A blank genre appears as one space, not as an empty string, hence " " in the rows below.
        QTest::addColumn<int>("genre");   // -1: no tag
        QTest::addColumn<QString>("shown");
        QTest::newRow("no tag") << -1 << " ";
        QTest::newRow("code 32 is a blank, not Classical") << 32 << " ";
        QTest::newRow("code 126") << 126 << " ";
        QTest::newRow("code 255") << 255 << " ";
        QTest::newRow("code 12") << 12 << "Other";
        QTest::newRow("code 0") << 0 << "Blues";
    }
    void blankGenresAndWhatSaveWritesForThem() {
        QFETCH(int, genre);
        QFETCH(QString, shown);
        const QString song = file("song.mp3", Mp3Bytes(genre));
        auto d = open({song});
        QCOMPARE(d->Text1()->currentText(), shown);
        if (genre < 0) {
            // Without a tag the boxes are emptied, unlike the case of a file too short to read,
            // where they are left alone.
            for (QLineEdit* box : {d->Text2(), d->Text3(), d->Text4(), d->Text5(), d->Text6()})
                QCOMPARE(box->text(), QString());
        }
        // Created before the click so that a message raised by Save would be recorded; a
        // successful Save must raise none.
        ScopedMessageResponder messages;
        d->Command4()->click();
        QCOMPARE(int(messages.shown().size()), 0);
        const auto tag = ReadID3Tag(song);
        QVERIFY(tag.has_value());
        QCOMPARE(tag->Tag, QString("TAG"));
        // Codes 32, 126, 255 and the missing tag all come back as 12, and 12 stays 12. Code 0 must
        // stay 0: it is a real genre, "Blues", and must not be taken for "nothing chosen".
        QCOMPARE(tag->genreCode(), genre == 0 ? 0 : 12);   // a blank names no genre: "Other"
        // Untagged: 404 + 128 = 532. Tagged: 532 before and after. A second tag appended behind
        // the old one would give 660.
        QCOMPARE(ReadAll(song).size(), qsizetype(532));   // a tag appended, or the old one replaced
    }

    void aChosenGenreIsSaved() {
        const QString song = file("song.mp3", Mp3Bytes(255));
        auto d = open({song});
        // findText compares the whole text, case included, so this must match the list entry
        // letter for letter. A miss returns -1, which would leave no genre selected.
        d->Text1()->setCurrentIndex(d->Text1()->findText("Poweer Ballad"));
        d->Command4()->click();
        // The file started with code 255, which Save turns into 12 when nothing is chosen, so 117
        // can come only from the selection.
        QCOMPARE(ReadID3Tag(song)->genreCode(), 117);
    }

    void aFileThatCannotBeReadKeepsTheFieldsAsTheyWere() {
        const QString song = file("song.mp3", Mp3Bytes(17));
        // 100 bytes are fewer than the 128 of a tag, so there is no room for one to be read from
        // the end.
        const QString tiny = file("tiny.mp3", QByteArray(100, 'x'));
        auto d = open({tiny, env_->root() + "/gone.mp3", song});
        // First shown: nothing to read, the design's texts stay.
        QCOMPARE(d->Text7()->text(), tiny);
        QCOMPARE(d->Text2()->text(), QString());
        // The combo box still carries its initial text, which shows that the failed read did not
        // even reset it to the blank genre.
        QCOMPARE(d->Text1()->currentText(), QString("Text1"));
        QCOMPARE(d->Label(7)->text(), QString());
        // Another entry: its tag and details.
        d->Combo2()->setCurrentIndex(2);
        // The test calls this itself after moving Combo2; SelectedEntry then has to equal the new
        // index.
        d->ShowTrackInfo();
        QCOMPARE(d->SelectedEntry, int16_t(2));
        QCOMPARE(d->Text2()->text(), QString("Rain"));
        // A missing file: the path changes, the rest stays from the entry before.
        d->Combo2()->setCurrentIndex(1);
        d->ShowTrackInfo();
        QCOMPARE(d->Text7()->text(), env_->root() + "/gone.mp3");
        QCOMPARE(d->Text2()->text(), QString("Rain"));
        QCOMPARE(d->Label(8)->text(), QString("128Kbit"));
        // Trying to read a missing file must not create an empty one in its place.
        QVERIFY(!QFile::exists(env_->root() + "/gone.mp3"));
    }

    void typingLimits_data() {
        QTest::addColumn<int>("box");     // 2 title, 3 artist, 4 album, 5 year, 6 comment
        QTest::addColumn<int>("limit");
        QTest::newRow("title") << 2 << 30;
        QTest::newRow("artist") << 3 << 30;
        QTest::newRow("album") << 4 << 30;
        QTest::newRow("year") << 5 << 4;
        QTest::newRow("comment") << 6 << 29;
    }
    void typingLimits() {
        QFETCH(int, box);
        QFETCH(int, limit);
        // No tag, so the boxes start empty and their content comes from this test alone.
        auto d = open({file("song.mp3", Mp3Bytes(-1))});
        QLineEdit* edits[] = {d->Text2(), d->Text3(), d->Text4(), d->Text5(), d->Text6()};
        // The data rows number the boxes from 2 as in Text2 to Text6, while the array starts at 0:
        // the year, box 5, is edits[3].
        QLineEdit* e = edits[box - 2];
        d->show();
        d->activateWindow();
        // Focus and key handling depend on an active window, so the checks below wait for it.
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        // The whole text is selected on receiving the focus.
        e->setText("abc");
        e->setFocus();
        // Retried because the selection may be made only after the event loop has run.
        QTRY_COMPARE(e->selectedText(), QString("abc"));
        e->clear();
        // Five keys more than fit; the surplus must be dropped without disturbing what was typed
        // before.
        QTest::keyClicks(e, QString(limit + 5, 'x'));
        QCOMPARE(e->text(), QString(limit, 'x'));
        // Backspace always; then one more fits again.
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text().size(), qsizetype(limit - 1));
        // One place is free, so "y" goes in and "z" is refused. For the year, "xxx" becomes
        // "xxxy".
        QTest::keyClicks(e, "yz");
        QCOMPARE(e->text(), QString(limit - 1, 'x') + "y");
        // With the text selected, typing replaces it.
        e->selectAll();
        // The limit has to count the selected text as leaving.
        QTest::keyClicks(e, "a");
        QCOMPARE(e->text(), QString("a"));
        // Pasted text is not limited here; Save cuts it to the field.
        e->setText(QString(40, 'p'));
        // A QLineEdit maxLength would cut setText as well, so 40 characters surviving shows that
        // the limit acts on typing and not through that property.
        QCOMPARE(e->text().size(), qsizetype(40));
    }

    void theGenreBoxTakesNoTyping() {
        auto d = open({file("song.mp3", Mp3Bytes(17))});
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->Text1()->setFocus();
        // Keys go both to the inner line edit and to the combo box itself, since text and arrow
        // keys can arrive by either way. Down would otherwise move on to the next genre.
        QTest::keyClicks(d->Text1()->lineEdit(), "Jazz");
        QTest::keyClick(d->Text1()->lineEdit(), Qt::Key_Backspace);
        QTest::keyClick(d->Text1(), Qt::Key_Down);
        QCOMPARE(d->Text1()->currentText(), QString("Rock"));
    }

    void aReadOnlyFileIsLeftByteForByte() {
        const QString song = file("song.mp3", Mp3Bytes(17));
        const QByteArray before = ReadAll(song);
        // Reading stays allowed, so the dialog fills normally and the failure comes at Save.
        QVERIFY(QFile::setPermissions(song, QFile::ReadOwner | QFile::ReadGroup));
        auto d = open({song});
        d->Text2()->setText("Changed");
        QSignalSpy saved(d.get(), &Form4::lineSaved);
        ScopedMessageResponder messages;
        d->Command4()->click();
        QCOMPARE(int(messages.shown().size()), 1);
        QCOMPARE(messages.shown()[0].text, QString("No saved."));
        QCOMPARE(messages.shown()[0].caption, QString("Tindrel"));
        QCOMPARE(ReadAll(song), before);
        // No signal on failure: a listener would otherwise show a title in the playlist that the
        // file does not have.
        QCOMPARE(saved.count(), 0);
        QCOMPARE(d->Combo2()->itemText(0), QString("1. Entry 0"));
        QCOMPARE(d->Text2()->text(), QString("Changed"));   // the edits stay

        // Switched while the dialog is open: the message's language is taken when Save fails, not
        // when the dialog was built.
        g::GreekInterface = true;
        d->Command4()->click();
        QCOMPARE(messages.shown().back().text, QString("Αδύνατη η αποθηκεύση."));
    }

    // A save that the disk cannot take (no room for a tag to be added, a sync that
    // reports a lost write) says so and leaves the file and the line as they were.
    void aSaveTheDiskCannotTakeSaysSoAndKeepsTheFile() {
        SmallDisk disk(env_->root() + "/disk", 64 * SmallDisk::kBlock);
        if (!disk.mounted()) QSKIP(qPrintable(disk.why()));
        // Without a tag, and filling its last block: an added tag needs a new block.
        QByteArray untagged = Mp3Bytes(-1);
        untagged.append(2 * SmallDisk::kBlock - untagged.size(), '\x55');
        const struct {
            const char* name;
            QByteArray bytes;
            int syncError;   // 0: the disk is full instead
        } cases[] = {
            {"a tag to add, full disk", untagged, 0},
            {"a tag to replace, the sync fails", Mp3Bytes(17), EIO},
        };
        for (const auto& c : cases) {
            disk.release();
            const QString song = disk.folder() + "/song.mp3";
            QFile::remove(song);
            {
                QFile f(song);
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write(c.bytes) == c.bytes.size());
            }
            auto d = open({song});
            d->Text2()->setText("Changed");
            QSignalSpy saved(d.get(), &Form4::lineSaved);
            ScopedMessageResponder messages;
            if (!c.syncError) QVERIFY(disk.leaveFree(0));
            {
                std::optional<FailingSync> failingSync;
                if (c.syncError) failingSync.emplace(c.syncError);
                d->Command4()->click();
            }
            QVERIFY2(messages.shown().size() == 1, c.name);
            QCOMPARE(messages.shown()[0].text, QString("No saved."));
            QVERIFY2(ReadAll(song) == c.bytes, c.name);
            QCOMPARE(saved.count(), 0);
            QCOMPARE(d->Combo2()->itemText(0), QString("1. Entry 0"));
            QCOMPARE(d->Text2()->text(), QString("Changed"));
        }
    }

    // Typed text is written in the ANSI code page of this run: Windows-1253 under the
    // Greek interface whatever the locale, Windows-1252 under the English one in a
    // locale that is not Greek. A character the page cannot hold is named in a message
    // and nothing is written (no "?" in its place).
    void typedTextIsSavedInTheCodePageOrNotAtAll_data() {
        QTest::addColumn<bool>("greek");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");   // the title field's bytes; empty: not saved
        QTest::addColumn<QString>("message");
        QTest::newRow("Greek interface, Greek") << true << QString::fromUtf8("Σωκράτης")
                                                << QByteArray("\xD3\xF9\xEA\xF1\xDC\xF4\xE7\xF2") << QString();
        QTest::newRow("Greek interface, Chinese")
            << true << QString::fromUtf8("Ωδή 中文") << QByteArray()
            << QString::fromUtf8("Αδύνατη η αποθήκευση: η ετικέτα δεν δέχεται τους χαρακτήρες «中文».");
        QTest::newRow("English interface, Western") << false << QString::fromUtf8("Café €5")
                                                    << QByteArray("Caf\xE9 \x80" "5") << QString();
        QTest::newRow("English interface, Greek")
            << false << QString::fromUtf8("Σωκράτης") << QByteArray()
            << QString::fromUtf8("Not saved: the tag cannot hold the characters \"Σωκράτης\".");
    }
    void typedTextIsSavedInTheCodePageOrNotAtAll() {
        QFETCH(bool, greek);
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        QFETCH(QString, message);
        const QByteArray lcAll = qgetenv("LC_ALL"), lcCtype = qgetenv("LC_CTYPE"), lang = qgetenv("LANG");
        qunsetenv("LC_ALL");
        qunsetenv("LC_CTYPE");
        qputenv("LANG", "C.UTF-8");
        g::GreekInterface = greek;
        platform::SetGreekInterface(greek);   // as the start-up sets it for the run
        const auto restore = qScopeGuard([&] {
            platform::SetGreekInterface(false);
            for (const auto& [name, value] : {std::pair{"LC_ALL", lcAll}, {"LC_CTYPE", lcCtype}, {"LANG", lang}}) {
                if (value.isEmpty()) qunsetenv(name);
                else qputenv(name, value);
            }
        });

        const QString song = file("song.mp3", Mp3Bytes(17));
        const QByteArray before = ReadAll(song);
        auto d = open({song});
        d->Text2()->setText(typed);
        QSignalSpy saved(d.get(), &Form4::lineSaved);
        ScopedMessageResponder messages;
        d->Command4()->click();
        const QByteArray after = ReadAll(song);
        if (written.isEmpty()) {
            QCOMPARE(int(messages.shown().size()), 1);
            QCOMPARE(messages.shown()[0].text, message);
            QCOMPARE(messages.shown()[0].caption, QString("Tindrel"));
            QCOMPARE(after, before);
            QCOMPARE(saved.count(), 0);
            QCOMPARE(d->Text2()->text(), typed);   // the edits stay for the user to change
            return;
        }
        QCOMPARE(int(messages.shown().size()), 0);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.mid(after.size() - 128 + 3, 30), Field(written, 30));
        QCOMPARE(saved.count(), 1);
        auto again = open({song});
        QCOMPARE(again->Text2()->text(), typed);
    }

    // A FLAC file: the fields of its Vorbis comment, no ID3v1 typing limits, and Save
    // into that comment (no ID3v1 tag appended); read-only, it is left byte for byte.
    void aFlacFileShowsAndSavesItsOwnTag() {
        const QString wav = env_->root() + "/tone.wav", flac = env_->root() + "/song.flac";
        QVERIFY(Encode("sox", {"-n", "-r", "44100", "-c", "2", wav, "synth", "0.5", "sine", "440"}));
        QVERIFY(Encode("flac", {"-s", "-T", "TITLE=Flac Title", "-T", "ARTIST=Flac Artist", "-T", "ALBUM=Flac Album",
                                "-T", "DATE=2001", "-T", "GENRE=Jazz", "-T", "TRACKNUMBER=9", wav, "-o", flac}));
        auto d = open({flac});
        QCOMPARE(d->Text2()->text(), QString("Flac Title"));
        QCOMPARE(d->Text3()->text(), QString("Flac Artist"));
        QCOMPARE(d->Text4()->text(), QString("Flac Album"));
        QCOMPARE(d->Text5()->text(), QString("2001"));
        QCOMPARE(d->Text1()->currentText(), QString("Jazz"));
        QVERIFY(d->Label(8)->text().endsWith("Kbit"));
        QCOMPARE(d->Label(9)->text(), QString("44Khz"));
        QCOMPARE(d->Label(10)->text(), QString("stereo"));

        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        d->Text2()->setFocus();
        d->Text2()->clear();
        QTest::keyClicks(d->Text2(), "A title typed much longer than thirty letters");
        QCOMPARE(d->Text2()->text(), QString("A title typed much longer than thirty letters"));   // no 30 limit here
        const QString longTitle = QString::fromUtf8("Ένας τίτλος πολύ μακρύτερος από τριάντα γράμματα");
        d->Text2()->setText(longTitle);
        QSignalSpy saved(d.get(), &Form4::lineSaved);
        ScopedMessageResponder messages;
        d->Command4()->click();
        QCOMPARE(int(messages.shown().size()), 0);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(d->Combo2()->itemText(0), "1. Flac Artist - " + longTitle);
        const std::optional<RichTag> rich = ReadRichTag(flac);
        QVERIFY(rich.has_value());
        QCOMPARE(rich->fields.title, longTitle);
        QCOMPARE(rich->fields.artist, QString("Flac Artist"));
        QCOMPARE(rich->fields.genre, QString("Jazz"));
        QCOMPARE(rich->fields.track, QString("9"));
        QVERIFY(ReadAll(flac).right(128).left(3) != "TAG");

        const QByteArray before = ReadAll(flac);
        QVERIFY(QFile::setPermissions(flac, QFile::ReadOwner | QFile::ReadGroup));
        d->Text2()->setText("Not saved");
        d->Command4()->click();
        QCOMPARE(int(messages.shown().size()), 1);
        QCOMPARE(messages.shown()[0].text, QString("No saved."));
        QCOMPARE(ReadAll(flac), before);
    }

    // An MP3 file with an ID3v2 tag only: its fields shown, the ID3v1 limits kept, and
    // Save writing the ID3v1 tag and the ID3v2 tag alike.
    void anId3v2OnlyMp3ShowsItsTagAndSavesBoth() {
        const QString wav = env_->root() + "/tone.wav", mp3 = env_->root() + "/v2.mp3";
        QVERIFY(Encode("sox", {"-n", "-r", "44100", "-c", "2", wav, "synth", "0.5", "sine", "440"}));
        QVERIFY(Encode("lame", {"--quiet", "--id3v2-only", "--tt", "V2 Title", "--ta", "V2 Artist", "--tc", "v2 note",
                                wav, mp3}));
        auto d = open({mp3});
        QCOMPARE(d->Text2()->text(), QString("V2 Title"));
        QCOMPARE(d->Text3()->text(), QString("V2 Artist"));
        QCOMPARE(d->Text6()->text(), QString("v2 note"));
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        d->Text4()->setFocus();
        d->Text4()->clear();
        QTest::keyClicks(d->Text4(), QString(35, 'a'));
        QCOMPARE(d->Text4()->text(), QString(30, 'a'));   // the ID3v1 size for an MP3 file
        d->Text2()->setText("New Title");
        ScopedMessageResponder messages;
        d->Command4()->click();
        QCOMPARE(int(messages.shown().size()), 0);
        const std::optional<ID3TagRecord> v1 = ReadID3Tag(mp3);
        QVERIFY(v1.has_value());
        QCOMPARE(v1->Tag, QString("TAG"));
        QCOMPARE(v1->Title, ID3TagRecord::fit("New Title", 30));
        QCOMPARE(v1->Comment, ID3TagRecord::fit("v2 note", 30));
        const std::optional<RichTag> rich = ReadRichTag(mp3);
        QVERIFY(rich.has_value());
        QCOMPARE(rich->fields.title, QString("New Title"));
        QCOMPARE(rich->fields.album, QString(30, 'a'));
        QCOMPARE(rich->fields.comment, QString("v2 note"));
    }

    void saveUpdatesTheLineAnEmptyArtistIncluded() {
        const QString a = file("a.mp3", Mp3Bytes(17)), b = file("b.mp3", Mp3Bytes(17));
        auto d = open({a, b}, 1);
        QSignalSpy saved(d.get(), &Form4::lineSaved);
        d->Text3()->clear();
        d->Text2()->setText("  New Title ");
        d->Command4()->click();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved[0][0].toInt(), 1);
        // An empty artist keeps the separator: "2. " + "" + " - " + "New Title", hence the two
        // spaces. The index in the signal counts from 0, the number in the line from 1.
        QCOMPARE(saved[0][1].toString(), QString("2.  - New Title"));
        QCOMPARE(d->Combo2()->itemText(1), QString("2.  - New Title"));
        const auto tag = ReadID3Tag(b);
        // The line is trimmed but the file keeps the leading spaces: 11 characters plus 19 of
        // padding fill the 30.
        QCOMPARE(tag->Title, QString("  New Title") + QString(19, ' '));
        QCOMPARE(tag->Artist, QString(30, ' '));
        QCOMPARE(ReadID3Tag(a)->Title, QString("Rain") + QString(26, ' '));   // the other file untouched
    }

    // ---- the opener ----

    void theMenuEntryOnAnEmptyListOnlySaysSo() {
        PlaylistStore store;
        QWidget main, list;
        Form5 menus;
        // Declared last, so it is destroyed first, before the windows, store and menus it was
        // given pointers to.
        ShellDialogs dialogs({&main, [&] { return &list; }, &store, [] { return -1; }, QCursor()}, &menus);
        ScopedMessageResponder messages;
        menus.Plhr_Mp3->trigger();
        QCOMPARE(int(messages.shown().size()), 1);
        QCOMPARE(messages.shown()[0].text, QString("No Tracks in list."));
        QVERIFY(!dialogs.trackInfo());
        // The refusal must leave no trace of an open dialog: the flag stays 0 and the main window
        // stays enabled.
        QCOMPARE(g::DialogOpen, int16_t(0));
        QVERIFY(main.isEnabled());
        g::GreekInterface = true;
        menus.Plhr_Mp3->trigger();
        QCOMPARE(messages.shown().back().text, QString("Δέν υπάρχουν τραγούδια στη λίστα."));
    }

    void theOpenerShowsTheSelectionAndDisablesTheWindows() {
        PlaylistStore store;
        const QString a = file("a.mp3", Mp3Bytes(17, "First")), b = file("b.mp3", Mp3Bytes(17, "Second"));
        store.append(a, "Band1 - First");
        store.append(b, "Band1 - Second");
        QWidget main, list;
        main.move(100, 400);
        int selected = -1;
        Form5 menus;
        // The selection is asked for through a callback holding a reference, so changing the
        // variable later affects the next opening.
        ShellDialogs dialogs({&main, [&] { return &list; }, &store, [&] { return selected; }, QCursor()}, &menus);

        menus.Plhr_Mp3->trigger();   // nothing selected: entry 0
        // QPointer turns null when the dialog is deleted, which is how the checks after closing
        // notice it.
        QPointer<Form4> d = dialogs.trackInfo();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QString("&Tracks Info  (F3)"));
        QCOMPARE(d->Text2()->text(), QString("First"));
        QCOMPARE(d->Combo2()->count(), 2);
        QCOMPARE(d->Combo2()->itemText(1), QString("2. Band1 - Second"));
        QCOMPARE(g::DialogOpen, int16_t(1));
        QVERIFY(!main.isEnabled());
        QVERIFY(!list.isEnabled());
        // Above the main window: 400 px = 6000 twips, less 3550: 2450 twips = 163 px.
        QCOMPARE(d->y(), 163);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        // Centred in twips, 15 to the pixel, with the halving done in integers and rounding only
        // at the end. On a screen 800 pixels wide: (12000 - 6945) / 2 = 2527, / 15 = 168.47, so
        // 168.
        QCOMPARE(d->x(), qRound((screen.width() * 15 - 6945) / 2 / 15.0));
        // While it is open, the entry brings it forward instead of a second one.
        menus.Plhr_Mp3->trigger();
        QCOMPARE(dialogs.trackInfo(), d.data());

        // Save replaces the playlist's line.
        d->Text2()->setText("Renamed");
        d->Command4()->click();
        QCOMPARE(store.line(0), QString("1. Band1 - Renamed"));
        QCOMPARE(store.line(1), QString("2. Band1 - Second"));

        d->Command3()->click();   // OK
        // Retried because the deletion may wait for the event loop.
        QTRY_VERIFY(!d);
        QCOMPARE(g::DialogOpen, int16_t(0));
        QVERIFY(main.isEnabled());
        QVERIFY(list.isEnabled());

        // With entry 1 selected, near the top of the screen: centred on the height.
        selected = 1;
        // 50 px = 750 twips, less 3550 is negative: there is no room above the main window, so the
        // height of the screen decides.
        main.move(100, 50);
        menus.Plhr_Mp3->trigger();
        d = dialogs.trackInfo();
        QVERIFY(d);
        QCOMPARE(d->Text2()->text(), QString("Second"));
        QCOMPARE(d->y(), qRound((screen.height() * 15 - 4155) / 2 / 15.0));
        // The close box or Esc end it the same way.
        QTest::keyClick(d.data(), Qt::Key_Escape);
        QTRY_VERIFY(!d);
        QCOMPARE(g::DialogOpen, int16_t(0));
        QVERIFY(main.isEnabled());
    }

    void aDialogPlacedOffTheScreenComesWhollyOntoIt() {
        // Above a main window that stands below the screen (a place stored on a larger
        // screen): the dialog's own rule would put it off the screen too.
        PlaylistStore store;
        store.append(file("a.mp3", Mp3Bytes(17)), "Band1 - Rain");
        QWidget main;
        main.move(100, 5000);
        Form5 menus;
        ShellDialogs dialogs({&main, [] { return nullptr; }, &store, [] { return 0; }, QCursor()}, &menus);
        menus.Plhr_Mp3->trigger();
        QPointer<Form4> d = dialogs.trackInfo();
        QVERIFY(d);
        // Placed before it is shown, when the desktop's frame around it is not known
        // yet: on the screen but for that frame.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const int frame = d->frameGeometry().height() - d->height();
        QVERIFY2(screen.adjusted(0, 0, frame, frame).contains(d->frameGeometry()),
                 qPrintable(QString("dialog at %1, %2").arg(d->x()).arg(d->y())));
        QCOMPARE(d->y(), screen.bottom() + 1 - d->height());
        d->close();
    }

    void aSaveAfterThePlaylistChangedLeavesTheNewEntryAlone() {
        PlaylistStore store;
        const QString a = file("a.mp3", Mp3Bytes(17)), other = file("other.mp3", Mp3Bytes(17));
        store.append(a, "Band1 - Rain");
        QWidget main;
        Form5 menus;
        // The callback returns null here: the dialog has to open without a list window too.
        ShellDialogs dialogs({&main, [] { return nullptr; }, &store, [] { return 0; }, QCursor()}, &menus);
        menus.Plhr_Mp3->trigger();
        QVERIFY(dialogs.trackInfo());
        // A file handed over replaces the playlist while the dialog is open.
        store.clear();
        // The new entry sits at index 0 just like the one being edited, so the index alone cannot
        // tell them apart. Going by it would turn this line into "1. Band1 - Renamed".
        store.append(other, "Other - Song");
        dialogs.trackInfo()->Text2()->setText("Renamed");
        dialogs.trackInfo()->Command4()->click();
        QCOMPARE(ReadID3Tag(a)->Title.trimmed(), QString("Renamed"));   // the file shown is the one written
        QCOMPARE(store.line(0), QString("1. Other - Song"));
        dialogs.trackInfo()->close();
    }
};

// Supplies main(), which creates the application object and runs the slots in order of
// declaration, with init() and cleanup() around each. The .moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TrackInfoDialogTest)
#include "TrackInfoDialogTest.moc"
