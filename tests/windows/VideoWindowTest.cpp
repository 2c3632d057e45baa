// The video window: its size for a picture, the layout around the surface, the
// caption's stop zone, the caption picture's alignment and the stored place.

#include "TestEnv.h"
#include "platform/Settings.h"
#include "video/Form6.h"
#include "video/VideoGeometry.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
QString Setting(const char* key)
{
    return platform::GetSetting("Velmoran", "Tindrel", QString::fromLatin1(key), "missing");
}

// A titlebar picture whose top half has a different colour in every column (red =
// column % 256, green = column / 256) and whose bottom half is black.
QPixmap ColumnPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height / 2; ++y) image.setPixelColor(x, y, QColor(x % 256, x / 256, 200));
    return QPixmap::fromImage(image);
}
}  // namespace

class VideoWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;

private slots:
    void init() { env_ = std::make_unique<TestEnv>(); }
    void cleanup() { env_.reset(); }

    void captionFontIsAnInstalledFamily()
    {
        Form6 window;
        const QFont font = window.findChild<QLabel*>("Label1")->font();
        QCOMPARE(QFontInfo(font).family(), font.family());
    }

    void sizesFollowThePicture()
    {
        QCOMPARE(VideoWindowSizeTwips(320, 240), QSize(5040, 4065));
        QCOMPARE(VideoWindowSizePixels(320, 240), QSize(336, 271));

        Form6 window;
        window.sizeToPicture(320, 240);
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), QSize(336, 271));
        QCOMPARE(window.Picture2()->geometry(), QRect(8, 23, 320, 240));
        QCOMPARE(window.findChild<QWidget*>("Picture1")->geometry(), QRect(0, 0, 336, 15));
        QCOMPARE(window.findChild<QLabel*>("Label1")->geometry(), QRect(0, 0, 321, 15));
        QCOMPARE(window.findChild<QLabel*>("Image1")->geometry(), QRect(0, 15, 336, 256));

        // Another picture resizes the window and the surface follows.
        window.sizeToPicture(1, 1);
        QCOMPARE(window.Picture2()->geometry(), QRect(8, 23, 1, 1));

        // No picture: hidden.
        for (const QSize& none : {QSize(0, 240), QSize(320, 0), QSize(-1, -1)}) {
            window.sizeToPicture(320, 240);
            window.sizeToPicture(none.width(), none.height());
            QVERIFY2(!window.isVisible(), qPrintable(QString("%1 x %2").arg(none.width()).arg(none.height())));
        }
    }

    void captionStopZone()
    {
        // Pure rule on a 336-pixel bar.
        for (int x : {-5, 0, 100, 321, 322}) QCOMPARE(VideoCaptionActionAt(x, 336), VideoCaptionAction::Move);
        for (int x : {323, 330, 335}) QCOMPARE(VideoCaptionActionAt(x, 336), VideoCaptionAction::Stop);

        Form6 window;
        window.sizeToPicture(320, 240);
        QSignalSpy stops(&window, &Form6::stopRequested);
        QWidget* bar = window.findChild<QWidget*>("Picture1");
        QWidget* label = window.findChild<QLabel*>("Label1");
        for (int x : {321, 322}) QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x, 7));
        QCOMPARE(stops.count(), 0);
        for (int x : {0, 160, 320}) QTest::mousePress(label, Qt::LeftButton, {}, QPoint(x, 7));
        QCOMPARE(stops.count(), 0);
        QTest::mousePress(bar, Qt::RightButton, {}, QPoint(330, 7));
        QCOMPARE(stops.count(), 0);
        for (int x : {323, 335}) QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x, 7));
        QCOMPARE(stops.count(), 2);
    }

    void captionPictureAlignedRight()
    {
        struct Case {
            int pictureWidth;
            int firstBarX;       // the bar's x of the picture's first drawn column
            int firstColumn;     // that column of the picture
        };
        for (const Case c : {Case{300, 36, 0}, Case{400, 0, 64}, Case{336, 0, 0}}) {
            Form6 window;
            window.setTitlebar(ColumnPicture(c.pictureWidth, 30));
            window.sizeToPicture(320, 240);
            QWidget* bar = window.findChild<QWidget*>("Picture1");
            const QImage shot = bar->grab().toImage();
            QCOMPARE(shot.width(), 336);
            // The right-most bar column shows the picture's last column (right of
            // Label1, which covers all but the bar's last 15 pixels).
            const int last = c.pictureWidth - 1;
            QCOMPARE(shot.pixelColor(335, 3), QColor(last % 256, last / 256, 200));
            // Under the label, look at the bar alone.
            window.findChild<QLabel*>("Label1")->hide();
            const QImage bare = bar->grab().toImage();
            QCOMPARE(bare.pixelColor(c.firstBarX, 3), QColor(c.firstColumn % 256, c.firstColumn / 256, 200));
            // Left of a narrower picture: the bar's own red.
            if (c.firstBarX > 0) QCOMPARE(bare.pixelColor(c.firstBarX - 1, 3), QColor(255, 0, 0));
            // Only the top (active) half is drawn: row 14 is the picture's row 14.
            QCOMPARE(bare.pixelColor(335, 14), QColor(last % 256, last / 256, 200));
        }
    }

    void captionText()
    {
        Form6 window;
        QCOMPARE(window.captionText(), QString("VIDEO"));
        window.setCaptionText("Video - Clip  [03:05]");
        QCOMPARE(window.findChild<QLabel*>("Label1")->text(), QString("Video - Clip  [03:05]"));
    }

    void placeDefaultsStoredAndRestored()
    {
        {
            Form6 window;
            QCOMPARE(window.pos(), QPoint(8, 8));   // 120, 120 twips
            QCOMPARE(window.topTwips(), 120);
            window.move(200, 100);
            window.sizeToPicture(32, 24);
            QVERIFY(window.close());
        }
        QCOMPARE(Setting("Video.Left"), QString("3000"));
        QCOMPARE(Setting("Video.Top"), QString("1500"));
        {
            Form6 window;   // the next run
            QCOMPARE(window.pos(), QPoint(200, 100));
            // Closing while hidden stores the place as well (the exit path).
            window.move(10, 20);
            window.close();
        }
        QCOMPARE(Setting("Video.Left"), QString("150"));
        QCOMPARE(Setting("Video.Top"), QString("300"));

        platform::SaveSetting("Velmoran", "Tindrel", "Video.Top", "here");
        platform::SaveSetting("Velmoran", "Tindrel", "Video.Left", "4500");
        Form6 window;
        QCOMPARE(window.pos(), QPoint(300, 8));
    }

    void firstShowWithoutAStoredPlaceOpensBesideTheMainWindow()
    {
        // The screen of the offscreen platform; a main window at its top left and one
        // at its right edge with a playlist window docked under it.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const struct {
            const char* what;
            QRect mainWindow;
            QRect lowest;
            QPoint place;
        } cases[] = {
            {"to the right", {16, 16, 300, 150}, {16, 16, 300, 150}, {316, 16}},
            {"below the docked playlist window",
             {screen.right() + 1 - 300, 16, 300, 150},
             {screen.right() + 1 - 300, 16, 300, 300},
             {screen.right() + 1 - 336, 316}},
        };
        for (const auto& c : cases) {
            env_.reset();
            env_ = std::make_unique<TestEnv>();   // no stored place
            {
                Form6 window;
                int asked = 0;
                window.setMainWindowArea([&] {
                    ++asked;
                    return std::make_pair(c.mainWindow, c.lowest);
                });
                window.close();   // never shown: nothing to store
                QCOMPARE(Setting("Video.Left"), QString("missing"));
                window.sizeToPicture(320, 240);
                QCOMPARE(asked, 1);
                QVERIFY2(window.pos() == c.place, c.what);
                window.hide();
                window.move(40, 50);
                window.sizeToPicture(320, 240);   // shown again: its own place from now on
                QCOMPARE(asked, 1);
                QCOMPARE(window.pos(), QPoint(40, 50));
                window.close();
            }
            QCOMPARE(Setting("Video.Left"), QString("600"));
            QCOMPARE(Setting("Video.Top"), QString("750"));
            // A stored place: the main window is not asked.
            Form6 next;
            int asked = 0;
            next.setMainWindowArea([&] {
                ++asked;
                return std::make_pair(c.mainWindow, c.lowest);
            });
            next.sizeToPicture(320, 240);
            QCOMPARE(asked, 0);
            QCOMPARE(next.pos(), QPoint(40, 50));
        }
    }

    void aStoredPlaceOffTheScreenComesWhollyOntoItWhenShown()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        platform::SaveSetting("Velmoran", "Tindrel", "Video.Left", QString::number((screen.right() + 500) * 15));
        platform::SaveSetting("Velmoran", "Tindrel", "Video.Top", "-90000");
        Form6 window;
        window.sizeToPicture(320, 240);
        QCOMPARE(window.pos(), QPoint(screen.right() + 1 - window.width(), screen.top()));
        QVERIFY(screen.contains(window.geometry()));
    }

    void builtInBackgroundUntilSkinned()
    {
        Form6 window;
        QCOMPARE(window.background().size(), QSize(300, 150));
        window.setBackground(QPixmap());   // a missing picture changes nothing
        QCOMPARE(window.background().size(), QSize(300, 150));
        QPixmap skin(64, 32);
        skin.fill(Qt::green);
        window.setBackground(skin);
        QCOMPARE(window.findChild<QLabel*>("Image1")->pixmap().size(), QSize(64, 32));
    }

    void surfaceIsNativeWindow()
    {
        Form6 window;
        QVERIFY(window.Picture2()->testAttribute(Qt::WA_NativeWindow));
        QVERIFY(window.videoWindowId() != 0);
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    }
};

QTEST_MAIN(VideoWindowTest)
#include "VideoWindowTest.moc"
