// LOAD_SKIN on the real main window: folder forms, partial folders, real-valued button
// widths, the hover overlay, the toggles and the colour file.

#include "Form1Fixture.h"

#include "playlist/Form2.h"
#include "shell/Form5.h"
#include "skin/Skin.h"
#include "skin/SkinButton.h"
#include "skin/SkinCaption.h"
#include "skin/SkinColor.h"
#include "skin/SkinFolder.h"
#include "skin/SkinLabel.h"
#include "skin/SkinnedWidget.h"
#include "video/Form6.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <vector>

namespace {

// A two-row strip: column i's top row is red 40 * i + 20, its bottom row green 40 * i + 20.
QImage Strip(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    const qreal w = width / 6.0;
    QPainter p(&img);
    for (int i = 0; i < 6; ++i) {
        p.fillRect(QRectF(i * w, 0, w, height / 2.0), QColor(40 * i + 20, 0, 0));
        p.fillRect(QRectF(i * w, height / 2.0, w, height / 2.0), QColor(0, 40 * i + 20, 0));
    }
    return img;
}

// Rows r carry the colour (r, r, r).
QImage Rows(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) img.setPixelColor(x, y, QColor(y * 5, y * 5, y * 5));
    return img;
}

// A strip like Strip() whose colours are shifted by `shade`, so two skins differ.
QImage ShadedStrip(int width, int height, int shade) {
    QImage img = Strip(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QColor c = img.pixelColor(x, y);
            img.setPixelColor(x, y, QColor(c.red(), c.green(), shade));
        }
    return img;
}

QString MakeFolder(const TestPlayer& p, const QString& name) {
    const QString dir = p.env.appDir() + "/skin/" + name;
    QDir().mkpath(dir);
    return dir;
}

void WriteColors(const QString& dir, const QByteArray& body) {
    QFile f(dir + "/colors.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[colors]\r\n" + body);
}

}  // namespace

class LoadSkinTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetGlobals(); }

    void shippedSkinWithAndWithoutTrailingSlash() {
        TestPlayer p;
        const QString dir = p.installSkin("default");
        Form1& f = p.start();   // start-up loads skin/default itself
        const qint64 strip = f.Picture1Holder().cacheKey();
        QVERIFY(!f.Picture1Holder().isNull());
        QVERIFY(!f.backgroundPicture().isNull());
        QVERIFY(!f.TitlebarPic().isNull());
        f.LOAD_SKIN(dir + "/");
        const QSize withSlash = f.Picture1Holder().size();
        QVERIFY(f.Picture1Holder().cacheKey() != strip);   // read again
        const QColor time = f.Label3()->textColor();
        f.LOAD_SKIN(dir);
        QCOMPARE(f.Picture1Holder().size(), withSlash);
        QCOMPARE(f.Label3()->textColor(), time);
        f.LOAD_SKIN(QString());   // the empty path is the default folder
        QCOMPARE(f.Picture1Holder().size(), withSlash);
    }

    // The options and tray menus, and a message box, take the loaded skin's list
    // colours (background list_back, text list_fore, highlight volume_fore), and
    // change with the next skin.
    void theMenusTakeTheSkinsColours() {
        TestPlayer p;
        p.installSkin("default");
        const QString slate = p.installSkin("slate");
        Form1& f = p.start();
        const auto colorOf = [&p](const char* skin, SkinColorKey key) {
            return SkinColorToQColor(*ReadSkinFolder(p.env.appDir() + "/skin/" + skin).color(key));
        };
        QMenu* menus[] = {f.form5()->as87_3(), f.form5()->as87_2(), f.form5()->skin_menu()};
        for (QMenu* menu : menus) {
            menu->ensurePolished();
            QCOMPARE(menu->palette().color(QPalette::Window), colorOf("default", SkinColorKey::ListBack));
            QCOMPARE(menu->palette().color(QPalette::WindowText), colorOf("default", SkinColorKey::ListFore));
            QCOMPARE(menu->palette().color(QPalette::Highlight), colorOf("default", SkinColorKey::VolumeFore));
        }
        f.LOAD_SKIN(slate);
        for (QMenu* menu : menus) {
            QCOMPARE(menu->palette().color(QPalette::Window), colorOf("slate", SkinColorKey::ListBack));
            QCOMPARE(menu->palette().color(QPalette::WindowText), colorOf("slate", SkinColorKey::ListFore));
        }
        QMessageBox box;
        box.ensurePolished();
        QCOMPARE(box.palette().color(QPalette::Window), colorOf("slate", SkinColorKey::ListBack));
    }

    // The program's first load, before its window shows, leaves the pictures only the
    // playlist and video windows paint until the playlist window is built after the
    // first paint; both windows then show that skin's pictures, and a later load
    // reaches all three windows at once.
    void theFirstLoadGivesTheListWindowsTheirPicturesAfterThePaint() {
        TestPlayer p;
        const QString dir = p.installSkin("default");
        Form1& f = p.create();
        p.player->setDeferStartList(true);
        p.player->Form_Load(f);
        QCOMPARE(f.skin().folder(), dir + "/");
        QVERIFY(f.skin().listWindowPicturesPending());
        QVERIFY(f.form2() == nullptr);
        QVERIFY(!f.backgroundPicture().isNull());
        f.show();
        QTRY_VERIFY(!p.player->startListPending());
        QVERIFY(!f.skin().listWindowPicturesPending());
        QVERIFY(f.form2() && f.form6());
        QCOMPARE(f.form2()->ButtonUp().size(), QImage(dir + "/buttonUP.bmp").size());
        QCOMPARE(f.form2()->ButtonDown().size(), QImage(dir + "/buttonDOWN.bmp").size());
        QCOMPARE(f.form6()->background().size(), QImage(dir + "/list_back.bmp").size());
        // Another skin: each window takes its own part.
        const QString other = MakeFolder(p, "other");
        QImage up(40, 12, QImage::Format_RGB32), back(64, 32, QImage::Format_RGB32), bar(200, 20, QImage::Format_RGB32);
        for (QImage* i : {&up, &back, &bar}) i->fill(Qt::darkCyan);
        QVERIFY(up.save(other + "/buttonUP.bmp") && back.save(other + "/list_back.bmp") && bar.save(other + "/titlebar.bmp"));
        f.LOAD_SKIN(other);
        QCOMPARE(f.skin().folder(), other + "/");
        QCOMPARE(f.form2()->ButtonUp().size(), QSize(40, 12));
        QCOMPARE(f.form6()->background().size(), QSize(64, 32));
        QCOMPARE(f.form6()->titlebar().size(), QSize(200, 20));
        QCOMPARE(f.form2()->titlebar().size(), QSize(200, 20));
        QCOMPARE(f.TitlebarPic().size(), QSize(200, 20));
    }

    void aFolderWithOnlyColorsChangesOnlyColours() {
        TestPlayer p;
        p.installSkin("default");
        Form1& f = p.start();
        const qint64 strip = f.Picture1Holder().cacheKey(), main = f.backgroundPicture().cacheKey();
        const QString dir = MakeFolder(p, "colours");
        WriteColors(dir, "time=255\r\ntrackNo = &H00FF00\r\nvolume_fore=&HFF0000\r\n");
        f.LOAD_SKIN(dir);
        QCOMPARE(f.Picture1Holder().cacheKey(), strip);
        QCOMPARE(f.backgroundPicture().cacheKey(), main);
        QCOMPARE(f.Label3()->textColor(), QColor(255, 0, 0));
        QCOMPARE(f.Label10()->textColor(), QColor(0, 255, 0));
        QCOMPARE(f.VolumeForeColor(), int32_t(0xFF0000));
        QCOMPARE(f.Label1()->textColor(), QColor(0, 0, 0));   // missing keys: their defaults
        QCOMPARE(f.Label5(19)->fillColor(), QColor(0, 0, 255));   // repainted at once
    }

    void aMissingColorFileGivesTheDefaults() {
        TestPlayer p;
        p.installSkin("default");
        Form1& f = p.start();
        QVERIFY(f.Label3()->textColor() != QColor(0, 0, 0));   // the shipped skin colours it
        const QString dir = MakeFolder(p, "bare");
        f.LOAD_SKIN(dir);
        const std::vector<QWidget*> texts{f.Label7(), f.Label9(), f.Label3(), f.Label10(),
                                          f.Label4(), f.Label1(), f.Label201()};
        for (QWidget* l : texts) QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        QCOMPARE(f.VolumeForeColor(), int32_t(12));
        QCOMPARE(f.VolumeBackColor(), int32_t(0));
        QCOMPARE(f.BackProgress()->fillColor(), QColor(0, 0, 0));
    }

    void badColourValuesLeaveTheColour_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QColor>("expected");
        const QColor unchanged(1, 2, 3);
        QTest::newRow("empty") << QByteArray("") << unchanged;
        QTest::newRow("word") << QByteArray("blue") << unchanged;
        QTest::newRow("bad hex") << QByteArray("&Hzz") << unchanged;
        QTest::newRow("trailing junk") << QByteArray("12abc") << unchanged;
        QTest::newRow("hex green") << QByteArray("&H00FF00") << QColor(0, 255, 0);
        QTest::newRow("decimal red") << QByteArray("255") << QColor(255, 0, 0);
        QTest::newRow("hex blue lower") << QByteArray("&hff0000&") << QColor(0, 0, 255);
    }
    void badColourValuesLeaveTheColour() {
        QFETCH(QByteArray, value);
        QFETCH(QColor, expected);
        TestPlayer p;
        Form1& f = p.start();
        const QString first = MakeFolder(p, "first"), second = MakeFolder(p, "second");
        WriteColors(first, "time=" + QByteArray::number(1 | 2 << 8 | 3 << 16) + "\r\nalbum=255\r\n");
        f.LOAD_SKIN(first);
        QCOMPARE(f.Label3()->textColor(), QColor(1, 2, 3));
        WriteColors(second, "time=" + value + "\r\n");
        f.LOAD_SKIN(second);
        QCOMPARE(f.Label3()->textColor(), expected);
        QCOMPARE(f.Label201()->textColor(), QColor(0, 0, 0));   // the other keys are still read
    }

    void stripOf180By50() {
        TestPlayer p;
        Form1& f = p.start();
        const QString dir = MakeFolder(p, "strip");
        QVERIFY(Strip(180, 50).save(dir + "/cButtons.bmp", "BMP"));
        f.LOAD_SKIN(dir);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(f.Buttons1(i)->geometry(), QRect(16 + 30 * i, 116, 30, 25));
            // Each face is the strip's top-row column i, unscaled.
            const QImage face = f.Buttons1(i)->snapshot();
            QCOMPARE(face.pixelColor(0, 0), QColor(40 * i + 20, 0, 0));
            QCOMPARE(face.pixelColor(29, 24), QColor(40 * i + 20, 0, 0));
        }
        QVERIFY(!f.Buttons1(5)->isVisible());   // eject stays hidden
        // Hovering button 2: its second-row face, 30 x 23 at its place; the click pauses.
        QTest::mouseMove(f.Buttons1(2), QPoint(5, 5));
        f.ShowButtonHover(2);
        QVERIFY(f.TempPic()->isVisible());
        QCOMPARE(f.TempPic()->geometry(), QRect(76, 116, 30, 23));
        QCOMPARE(f.TempPic()->tag, QString("2"));
        QCOMPARE(f.TempPic()->toolTip(), QString("Pause"));
        QCOMPARE(f.TempPic()->snapshot().pixelColor(15, 0), QColor(0, 100, 0));
        QCOMPARE(f.TempPic()->snapshot().pixelColor(15, 22), QColor(0, 100, 0));
        // The window's background hides it again.
        QTest::mouseMove(&f, QPoint(5, 80));
        f.ClearHover();
        QVERIFY(!f.TempPic()->isVisible());
    }

    void stripOf100PixelsGivesRealValuedWidths() {
        TestPlayer p;
        Form1& f = p.start();
        const QString dir = MakeFolder(p, "narrow");
        QVERIFY(Strip(100, 50).save(dir + "/cButtons.bmp", "BMP"));
        f.LOAD_SKIN(dir);
        const qreal w = 100.0 / 6;
        for (int i = 0; i < 6; ++i) {
            const QRectF r = f.Buttons1(i)->geometryF();
            QVERIFY(qFuzzyCompare(r.left(), 16 + i * w));
            QVERIFY(qFuzzyCompare(r.width(), w));
            QCOMPARE(r.height(), 25.0);
            if (i > 0) QCOMPARE(f.Buttons1(i)->geometry().left(), f.Buttons1(i - 1)->geometry().right() + 1);
        }
        QCOMPARE(f.Buttons1(5)->geometry().right() + 1, 116);   // the row ends where the strip ends
        QVERIFY(qFuzzyCompare(f.TempPic()->geometryF().width(), w));
    }

    void titlebarHalvesAndTogglesByCheckMark() {
        TestPlayer p;
        Form1& f = p.start();
        const QString dir = MakeFolder(p, "bars");
        QVERIFY(Rows(300, 30).save(dir + "/titlebar.bmp", "BMP"));
        QVERIFY(Rows(20, 30).save(dir + "/rep.bmp", "BMP"));
        QVERIFY(Rows(24, 30).save(dir + "/pl.bmp", "BMP"));
        f.LOAD_SKIN(dir);
        // The main caption: rows 0-14 (active).
        const QImage caption = f.CaptionPic()->snapshot();
        QCOMPARE(caption.pixelColor(100, 0), QColor(0, 0, 0));
        QCOMPARE(caption.pixelColor(100, 14), QColor(70, 70, 70));
        // The toggles are W x H / 2; unchecked they show rows 0-14, checked rows 14-28.
        QCOMPARE(f.Buttons2(1)->geometry(), QRect(224, 72, 20, 15));
        QCOMPARE(f.Buttons2(0)->geometry(), QRect(264, 72, 24, 15));
        QCOMPARE(f.Buttons2(1)->snapshot().pixelColor(5, 0), QColor(0, 0, 0));
        f.form5()->synexeia2->trigger();
        QCOMPARE(f.Buttons2(1)->snapshot().pixelColor(5, 0), QColor(70, 70, 70));
        QCOMPARE(f.Buttons2(0)->snapshot().pixelColor(5, 0), QColor(0, 0, 0));
        // A click on the toggle is the menu entry's click.
        QTest::mouseClick(f.Buttons2(1), Qt::LeftButton);
        QVERIFY(!f.form5()->synexeia2->isChecked());
        QCOMPARE(f.Buttons2(1)->snapshot().pixelColor(5, 0), QColor(0, 0, 0));
        QTest::mouseClick(f.Buttons2(0), Qt::LeftButton);
        QVERIFY(f.form5()->Show_List_Menu2->isChecked());
        QVERIFY(f.form2()->isVisible());
        QCOMPARE(f.Buttons2(0)->snapshot().pixelColor(5, 0), QColor(70, 70, 70));
    }

    void aClickCountsOnlyWhenPressAndReleaseLandOnTheOverlay() {
        TestPlayer p;
        Form1& f = p.start();
        f.ShowButtonHover(3);
        int clicks = 0;
        connect(f.TempPic(), &SkinButton::clicked, this, [&clicks] { ++clicks; });
        QTest::mousePress(f.TempPic(), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(f.TempPic(), Qt::LeftButton, {}, QPoint(300, 3));   // released elsewhere
        QCOMPARE(clicks, 0);
        QTest::mouseClick(f.TempPic(), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(clicks, 1);
    }
    // A skin change leaves the window as a start with the new skin shows it: every
    // control's face is recut, none keeps rows or edges of the last skin's faces (the
    // hover overlay over Play kept a 2-pixel bar of its fill colour, a fractional strip
    // kept the last skin's colours at the buttons' edges).
    void aSkinChangeRecutsEveryFace_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("hovered");
        QTest::newRow("slate, then default, Play hovered") << QStringList{"slate"} << "default" << 1;
        QTest::newRow("default, then slate, Play hovered") << QStringList{"default"} << "slate" << 1;
        QTest::newRow("slate and back, Stop hovered") << QStringList{"slate", "default"} << "slate" << 3;
        QTest::newRow("a 100-pixel strip after another, Next hovered") << QStringList{"narrow-a"} << "narrow-b" << 4;
        QTest::newRow("a narrower titlebar after slate") << QStringList{"slate"} << "short-bar" << -1;
    }

    void aSkinChangeRecutsEveryFace() {
        QFETCH(QStringList, before);
        QFETCH(QString, target);
        QFETCH(int, hovered);
        const auto prepare = [](TestPlayer& p) {
            p.installSkin("default");
            p.installSkin("slate");
            QVERIFY(ShadedStrip(100, 50, 0).save(MakeFolder(p, "narrow-a") + "/cButtons.bmp", "BMP"));
            QVERIFY(ShadedStrip(100, 50, 200).save(MakeFolder(p, "narrow-b") + "/cButtons.bmp", "BMP"));
            // The default skin with a titlebar 200 pixels wide.
            const QString bar = MakeFolder(p, "short-bar");
            for (const QString& file : QDir(p.env.appDir() + "/skin/default").entryList(QDir::Files))
                QVERIFY(QFile::copy(p.env.appDir() + "/skin/default/" + file, bar + "/" + file));
            QVERIFY(QFile::remove(bar + "/titlebar.bmp"));
            QVERIFY(Rows(200, 30).save(bar + "/titlebar.bmp", "BMP"));
        };
        const auto skin = [](const TestPlayer& p, const QString& name) { return p.env.appDir() + "/skin/" + name; };

        // The reference: the target skin loaded once, then the button hovered.
        QImage reference;
        {
            TestPlayer p;
            prepare(p);
            Form1& f = p.start();
            f.LOAD_SKIN(skin(p, target));
            if (hovered >= 0) f.ShowButtonHover(hovered);
            reference = f.grab().toImage();
        }
        // The same skin reached through others, with the button hovered all along.
        TestPlayer p;
        prepare(p);
        Form1& f = p.start();
        if (hovered >= 0) f.ShowButtonHover(hovered);
        for (const QString& name : before) f.LOAD_SKIN(skin(p, name));
        f.LOAD_SKIN(skin(p, target));
        if (hovered >= 0) {
            QVERIFY(f.TempPic()->isVisibleTo(&f));
            QCOMPARE(f.TempPic()->geometry().height(), f.Buttons1(hovered)->geometry().height() - 2);
        }
        const QImage shown = f.grab().toImage();
        QCOMPARE(shown.size(), reference.size());
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != reference.pixel(x, y))
                    QFAIL(qPrintable(QString("pixel (%1, %2) is %3, a fresh load shows %4")
                                         .arg(x).arg(y)
                                         .arg(QColor(shown.pixel(x, y)).name(), QColor(reference.pixel(x, y)).name())));
    }
};

QTEST_MAIN(LoadSkinTest)
#include "LoadSkinTest.moc"
