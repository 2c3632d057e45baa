// The playlist window: its caption zones, the list on the store (play, remove, the
// options menu), the stored height and rolled-up state, docking, and the skin setters.

#include "TestEnv.h"
#include "common/Globals.h"
#include "platform/Settings.h"
#include "playlist/Form2.h"
#include "playlist/Form2Geometry.h"
#include "playlist/Module2.h"
#include "playlist/PlaylistStore.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// Checks how Form2 looks and reacts: where its caption, list and grip lie, what presses and keys
// do, which pixels and colours it paints, and what it stores. Sizes come in pixels and in twips,
// 15 twips to the pixel, so 150 pixels are 2250. Setting and Store go straight to the stored
// values, past the window, which lets a test read what a window saved or plant a value before the
// next one restores it. Windows made within one test share its environment, and that is how state
// passes from one to another.
QString Setting(const char* key)
{
    return platform::GetSetting("Velmoran", "Tindrel", QString::fromLatin1(key), "missing");
}
// Can plant values that saveStoredHeight would not write, such as a height that is no number.
void Store(const char* key, const QString& value)
{
    platform::SaveSetting("Velmoran", "Tindrel", QString::fromLatin1(key), value);
}

void Fill(PlaylistStore& store, int n)
{
    for (int i = 0; i < n; ++i) store.append(QString("/music/t%1.mp3").arg(i + 1), QString("Track %1").arg(i + 1));
}
}  // namespace

class PlaylistWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;
    std::unique_ptr<PlaylistStore> store_;

private slots:
    void init()
    {
        env_ = std::make_unique<TestEnv>();
        store_ = std::make_unique<PlaylistStore>();
        // Set before a test builds its window, because the button captions take their language
        // when Form2 is constructed.
        g::GreekInterface = false;
    }
    void cleanup()
    {
        store_.reset();
        env_.reset();
    }

    void captionZones_data()
    {
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("zone");
        // Names each row after its numbers, "310@350" for x 310 on a bar of 350. The zone travels
        // as an int, and the test casts its result the same way.
        const auto row = [](int w, int x, ListCaptionZone z) {
            QTest::addRow("%d@%d", x, w) << w << x << static_cast<int>(z);
        };
        // A 350-pixel bar: 310..322 minimise, 323..335 roll, above 335 close.
        row(350, 0, ListCaptionZone::Nothing);
        row(350, 300, ListCaptionZone::Nothing);
        row(350, 309, ListCaptionZone::Nothing);
        row(350, 310, ListCaptionZone::Minimise);
        row(350, 320, ListCaptionZone::Minimise);
        row(350, 322, ListCaptionZone::Minimise);
        row(350, 323, ListCaptionZone::Roll);
        row(350, 335, ListCaptionZone::Roll);
        row(350, 336, ListCaptionZone::Close);
        row(350, 349, ListCaptionZone::Close);
        // The main window's width: the same zones under the titlebar's marks.
        row(300, 259, ListCaptionZone::Nothing);
        // The zones keep their distance from the right edge: they begin 40, 27 and 14 pixels
        // before it. A width of 350 gives 310, 323 and 336, and 300 gives 260, 273 and 286.
        row(300, 260, ListCaptionZone::Minimise);
        row(300, 272, ListCaptionZone::Minimise);
        row(300, 273, ListCaptionZone::Roll);
        row(300, 285, ListCaptionZone::Roll);
        row(300, 286, ListCaptionZone::Close);
        row(300, 299, ListCaptionZone::Close);
    }
    void captionZones()
    {
        QFETCH(int, barWidth);
        QFETCH(int, x);
        QFETCH(int, zone);
        QCOMPARE(static_cast<int>(ListCaptionZoneAt(x, barWidth)), zone);
    }

    void textFontsAreInstalledFamilies()
    {
        // A family that is not installed costs the GUI library a search of every font
        // for a stand-in, and the text shows in whatever that finds.
        Form2 window(*store_);
        // Counts the widgets really compared, so that the loop cannot pass by finding none.
        int set = 0;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            // The attribute marks a widget whose font was set on it directly; the others inherit
            // theirs and are passed over.
            if (!w->testAttribute(Qt::WA_SetFont)) continue;
            ++set;
            QCOMPARE(QFontInfo(w->font()).family(), w->font().family());
        }
        QVERIFY(set >= 3);   // the caption, the list, the adding progress
    }

    void captionPressesAct()
    {
        Form2 window(*store_);
        window.resize(300, 150);
        QSignalSpy minimise(&window, &Form2::minimiseRequested);
        QSignalSpy close(&window, &Form2::showListToggleRequested);
        QWidget* bar = window.CaptionPic();
        // The positions pressed below only mean something at this width, where the zones begin at
        // 260, 273 and 286.
        QCOMPARE(bar->width(), 300);
        // Of the next three presses only the second acts: 100 lies left of the zones, 265 is
        // minimise, and 290 is close but comes from the right button.
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(100, 7));
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(265, 7));
        QTest::mousePress(bar, Qt::RightButton, {}, QPoint(290, 7));
        QCOMPARE(minimise.count(), 1);
        QCOMPARE(close.count(), 0);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(290, 7));
        QCOMPARE(close.count(), 1);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(280, 7));   // roll up
        QVERIFY(window.isRolledUp());
        // 225 twips are the 15 pixels of the caption. Rolling down again must bring back the 150
        // pixels from before, 2250 twips.
        QCOMPARE(window.heightTwips(), 225);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(280, 7));   // and down
        QCOMPARE(window.heightTwips(), 2250);
    }

    void storedHeightRoundTrip()
    {
        {
            // First start: nothing stored, the main window's height.
            Form2 window(*store_);
            window.restoreStoredHeight();
            QCOMPARE(window.heightTwips(), 2250);
            window.setHeightTwips(3000);
            window.saveStoredHeight();
        }
        QCOMPARE(Setting("List.Height"), QString("3000"));
        QCOMPARE(Setting("List.State"), QString("Normal"));
        {
            Form2 window(*store_);
            window.restoreStoredHeight();
            QCOMPARE(window.heightTwips(), 3000);
            window.rollUpOrDown();
            QCOMPARE(window.heightTwips(), window.captionHeightTwips());
            // Saving now must not write the rolled-up height, or the next start would have only
            // the caption's height to roll down to.
            window.saveStoredHeight();
        }
        // Rolled up at exit: only the state, the height keeps its earlier value.
        QCOMPARE(Setting("List.State"), QString("Min"));
        QCOMPARE(Setting("List.Height"), QString("3000"));
        {
            Form2 window(*store_);
            window.restoreStoredHeight();
            QVERIFY(window.isRolledUp());
            window.rollUpOrDown();   // back down to the height of the previous exit
            QCOMPARE(window.heightTwips(), 3000);
        }
        // Anything but exactly "Normal" rolls up; a height that is no number is ignored.
        Store("List.State", "normal");
        // The comparison minds case, so "normal" counts as something else and rolls the window up.
        Form2 lower(*store_);
        lower.restoreStoredHeight();
        QVERIFY(lower.isRolledUp());
        Store("List.State", "Normal");
        Store("List.Height", "tall");
        Form2 bad(*store_);
        // Differs from the 2250 of a first start, so the check shows that the height already set
        // is kept and no default put in its place.
        bad.setHeightTwips(1800);
        bad.restoreStoredHeight();
        QCOMPARE(bad.heightTwips(), 1800);
        // A height far beyond any screen (a damaged file) is held to what X11 can map.
        Store("List.Height", "999999999");
        Form2 huge(*store_);
        huge.restoreStoredHeight();
        // 999999999 twips would be more than 66 million pixels; the height stops at 32767, the
        // largest signed 16-bit number.
        QCOMPARE(huge.height(), 32767);
        Store("List.Height", "-5000");
        Form2 negative(*store_);
        negative.restoreStoredHeight();
        // A negative height ends at the window's minimum instead of being ignored like the text
        // above.
        QCOMPARE(negative.height(), negative.minimumHeight());
    }

    void rolledUpLayoutKeepsTheList()
    {
        Form2 window(*store_);
        window.resize(300, 150);
        window.show();
        const QRect list = window.List1()->geometry();
        QCOMPARE(list, QRect(8, 23, 284, 79));   // 120, 345, 4260, 1185 twips
        // The grip is 12 pixels square and sits in the lower right corner: 300 - 12 = 288 and 150
        // - 12 = 138.
        QCOMPARE(window.Label3()->geometry(), QRect(288, 138, 12, 12));
        window.rollUpOrDown();
        QCOMPARE(window.height(), 15);
        // The list leaves 150 - 79 = 71 pixels of the height to the rest. Taken from a window of
        // 15 that would be -56, so the list stays where it was.
        QCOMPARE(window.List1()->geometry(), list);   // the impossible placement is skipped
        // The grip still follows the corner, as 15 - 12 = 3 is a possible place.
        QCOMPARE(window.Label3()->geometry(), QRect(288, 3, 12, 12));
    }

    void playAndRemoveFromTheList()
    {
        Fill(*store_, 5);
        Form2 window(*store_);
        window.resize(300, 300);
        window.show();
        QSignalSpy play(&window, &Form2::playRequested);
        QListView* list = window.List1();
        list->setFocus();

        // Nothing selected: Enter plays nothing, Delete removes nothing and says nothing.
        QCOMPARE(window.selectedIndex(), -1);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(play.count(), 0);
        QCOMPARE(store_->count(), 5);

        window.setSelectedIndex(1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(play.count(), 1);
        // takeFirst empties the spy, so the double-click further down counts from zero again.
        QCOMPARE(play.takeFirst().at(0).toInt(), 1);

        // The store is the list's model itself, so its index can be handed to the view directly.
        const QRect third = list->visualRect(store_->index(2));
        // A real double-click: press, release, then the double-click event.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(window.selectedIndex(), 2);
        // One request for the whole sequence: the single click before it only selects.
        QCOMPARE(play.count(), 1);
        QCOMPARE(play.takeFirst().at(0).toInt(), 2);

        // The double-click left row 2 selected, and that is the row Delete takes. Track 4 moves
        // into index 2 and is numbered 3.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(store_->count(), 4);
        const QStringList expected = {"1. Track 1", "2. Track 2", "3. Track 4", "4. Track 5"};
        QCOMPARE(store_->lines(), expected);
        QCOMPARE(store_->path(2), QString("/music/t4.mp3"));

        QSignalSpy info(&window, &Form2::trackInfoRequested);
        QTest::keyClick(list, Qt::Key_F3);
        QCOMPARE(info.count(), 1);

        QSignalSpy menu(&window, &Form2::optionsMenuRequested);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, QPoint(20, 5));
        QCOMPARE(menu.count(), 1);
        // The signal carries a screen position, since a menu opens in screen coordinates while the
        // event has viewport ones.
        QCOMPARE(menu.takeFirst().at(0).toPoint(), list->viewport()->mapToGlobal(QPoint(20, 5)));
    }

    void gripChangesOnlyTheHeight()
    {
        Form2 window(*store_);
        window.setGeometry(10, 200, 300, 150);
        window.show();
        QWidget* grip = window.Label3();
        QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(6, 6));
        QTest::mouseMove(grip, QPoint(6, 26));
        // The grip's top goes to the pointer: 138 + 26 = 164, and 12 more for the grip make 176.
        // The 6 pixels between the grip's top and the press are not taken off, which would give
        // 170.
        QCOMPARE(window.height(), 176);
        QCOMPARE(window.width(), 300);
        QCOMPARE(grip->geometry(), QRect(288, 164, 12, 12));   // it follows the corner
        // The grip has moved with the corner, so this point counts from its new place, far above
        // the window.
        QTest::mouseMove(grip, QPoint(6, -500));   // never shorter than the caption
        QCOMPARE(window.height(), 15);
        QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(6, 6));
        QTest::mouseMove(grip, QPoint(6, 40));   // no button held: nothing
        QCOMPARE(window.height(), 15);
    }

    void docksUnderTheMainWindow()
    {
        // The list takes the left edge and the width of the main window and starts where that one
        // ends, 16 + 150 = 166; only the height is its own.
        QCOMPARE(DockedListGeometry(QRect(16, 16, 300, 150), 120), QRect(16, 166, 300, 120));
        QWidget main;
        main.setGeometry(40, 30, 300, 150);
        Form2 window(*store_);
        window.setHeightTwips(1500);
        window.dockUnder(main);
        // 1500 twips are 100 pixels, and 30 + 150 = 180 is the lower edge of the main window.
        QCOMPARE(window.geometry(), QRect(40, 180, 300, 100));
    }

    void skinPicturesAndCaptions()
    {
        Form2 window(*store_);
        QCOMPARE(window.Label1()->text(), QString("ADD"));
        QCOMPARE(window.Label2()->text(), QString("LIST"));
        QCOMPARE(window.Buttons_Label(4)->text(), QString("NEW"));

        QPixmap up(60, 21);
        up.fill(Qt::gray);
        QPixmap down(60, 21);
        down.fill(Qt::darkGray);
        window.setButtonUp(up);
        window.setButtonDown(down);
        // Has to come before the sizes are compared: they show that the empty picture did not
        // replace the one set above.
        window.setButtonUp(QPixmap());   // a missing picture changes nothing
        QCOMPARE(window.Picture1()->size(), QSize(60, 21));
        QCOMPARE(window.Picture2()->size(), QSize(60, 21));
        // QRect::right() is the last column inside the rectangle, hence the + 1. The gap between
        // the two buttons is 24 pixels.
        QCOMPARE(window.Picture2()->x(), window.Picture1()->geometry().right() + 1 + 24);
        const QLabel* label = window.Label1();
        QCOMPARE(label->x(), (60 - label->width()) / 2);
        QCOMPARE(label->y(), (21 - label->height()) / 2);

        window.setButtonsForeColor(QColor(1, 2, 3));
        QCOMPARE(window.Buttons_Label(3)->palette().color(QPalette::WindowText), QColor(1, 2, 3));
        window.setListColors(Qt::black, Qt::green);
        QCOMPARE(window.List1()->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(window.List1()->palette().color(QPalette::Text), QColor(Qt::green));
    }

    void greekCaptions()
    {
        g::GreekInterface = true;
        Form2 window(*store_);
        // Already back to English before the comparisons: the captions were fixed in the
        // constructor and do not follow the switch.
        g::GreekInterface = false;
        QCOMPARE(window.Label1()->text(), QString::fromUtf8("Προσθ."));
        QCOMPARE(window.Buttons_Label(2)->text(), QString::fromUtf8("Άνοιγμα"));
    }

    void captionPaintsActiveOrInactiveHalf()
    {
        Form2 window(*store_);
        window.resize(300, 150);
        QImage titlebar(300, 30, QImage::Format_RGB32);
        titlebar.fill(Qt::blue);
        // Rows 0 to 14 stay blue for the active caption and rows 15 to 29 become yellow for the
        // inactive one.
        for (int y = 15; y < 30; ++y)
            for (int x = 0; x < 300; ++x) titlebar.setPixelColor(x, y, Qt::yellow);
        window.setTitlebar(QPixmap::fromImage(titlebar));
        window.setCaptionActive(true);
        QCOMPARE(window.CaptionPic()->grab().toImage().pixelColor(10, 5), QColor(Qt::blue));
        window.setCaptionActive(false);
        // The inactive half starts one row above the middle: row 14 (blue) on top.
        const QImage inactive = window.CaptionPic()->grab().toImage();
        QCOMPARE(inactive.pixelColor(10, 0), QColor(Qt::blue));
        // Row 5 of the caption is row 14 + 5 = 19 of the picture, well inside the yellow half.
        QCOMPARE(inactive.pixelColor(10, 5), QColor(Qt::yellow));
    }

    void buttonGroups()
    {
        // Gives NEW something to clear at the end.
        Fill(*store_, 2);
        Form2 window(*store_);
        window.resize(300, 200);
        window.show();
        // The sub-buttons open their dialogs; this one answers them all with a cancel.
        std::vector<FileDialogRequest::Kind> asked;
        // Refers to a local vector, so the responder is taken out again on the last line, before
        // the vector goes.
        SetFileDialogResponder([&asked](const FileDialogRequest& r) {
            asked.push_back(r.kind);
            return QString();
        });
        QTest::mousePress(window.Picture1(), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(window.Buttons2(0)->isVisible() && window.Buttons2(1)->isVisible());
        QTest::mousePress(window.Picture2(), Qt::LeftButton, {}, QPoint(3, 3));   // closes Add
        QVERIFY(!window.Buttons2(0)->isVisible());
        QVERIFY(window.Buttons2(2)->isVisible() && window.Buttons2(4)->isVisible());
        // The buttons do not stand in index order: number 4 sits directly on top of number 3.
        QCOMPARE(window.Buttons2(4)->geometry().bottom() + 1, window.Buttons2(3)->y());
        QTest::mousePress(window.Buttons2(3), Qt::LeftButton, {}, QPoint(3, 3));   // SAVE
        QCOMPARE(asked, std::vector<FileDialogRequest::Kind>{FileDialogRequest::Save});
        // The group closes although the save dialog was cancelled.
        QVERIFY(!window.Buttons2(2)->isVisible());   // the groups close after an action
        QTest::mousePress(window.Picture2(), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mousePress(window.Buttons2(4), Qt::LeftButton, {}, QPoint(3, 3));   // NEW
        QCOMPARE(store_->count(), 0);
        QCOMPARE(asked.size(), size_t(1));   // NEW asks nothing
        SetFileDialogResponder({});
    }

    // The skin's list colours are what the list paints, also after the desktop's theme
    // changes the application palette and while the window is inactive or disabled.
    void listColoursHoldThroughPaletteChanges()
    {
        Fill(*store_, 3);
        Form2 window(*store_);
        window.resize(300, 200);
        window.show();
        const QColor back(0x15, 0x18, 0x1C), fore(0xC9, 0xD2, 0xDC);
        window.setListColors(back, fore);
        // The palette belongs to the whole application, so it is kept here and put back at the end
        // for the tests that follow.
        const QPalette appPalette = QApplication::palette();
        QApplication::setPalette(QPalette(Qt::white));
        // Lets the palette change reach the widgets before anything is grabbed.
        QCoreApplication::processEvents();
        for (const bool enabled : {true, false}) {
            window.setEnabled(enabled);
            const QImage shown = window.List1()->viewport()->grab().toImage();
            // Three pixels in from the lower right corner. Three short entries do not reach that
            // far, so the pixel is bare background.
            QCOMPARE(QColor(shown.pixel(shown.width() - 3, shown.height() - 3)), back);
            // The inactive colours form a group of their own in a palette, so setting only the
            // active ones would let the theme show through here.
            QCOMPARE(window.List1()->palette().color(QPalette::Inactive, QPalette::Text), fore);
        }
        QApplication::setPalette(appPalette);
    }
};

QTEST_MAIN(PlaylistWindowTest)
#include "PlaylistWindowTest.moc"
