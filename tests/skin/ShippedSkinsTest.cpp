// The skins shipped in skin/ and the program's pictures in resources/: every file a
// skin folder can hold is there, each picture loads at the size the windows are laid
// out for, the hover and "on" faces really differ from the normal ones, and every
// colour key of colors.ini reads as a colour through the program's own INI reader.

#include "common/ReadIni.h"
#include "skin/SkinColor.h"
#include "skin/SkinRegions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kSource = QStringLiteral(TINDREL_SOURCE_DIR);

const char* const kSkinFiles[] = {"main.bmp",   "titlebar.bmp", "cButtons.bmp",   "rep.bmp",
                                  "pl.bmp",     "progress.bmp", "0.ico",          "1.ico",
                                  "buttonUP.bmp", "buttonDOWN.bmp", "list_back.bmp", "colors.ini"};

const char* const kColorKeys[] = {"menu",          "app_title",   "time",        "trackNo",
                                  "mp3_inf",       "track_title", "album",       "progress_back",
                                  "volume_back",   "volume_fore", "list_back",   "list_fore",
                                  "list_buttons_fore", "form_list_back"};

// Share of pixels that differ between two equally sized regions of one picture.
double DifferingShare(const QImage& image, const QRect& a, const QRect& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (image.pixel(a.x() + x, a.y() + y) != image.pixel(b.x() + x, b.y() + y)) ++differing;
    return double(differing) / (a.width() * a.height());
}

// Image format plugins (ICO) are found through the application object.
class AppEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "shipped_skins_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QCoreApplication> app_;
};
[[maybe_unused]] testing::Environment* const kAppEnvironment =
    testing::AddGlobalTestEnvironment(new AppEnvironment);

class ShippedSkin : public testing::TestWithParam<const char*> {
protected:
    QString file(const char* name) const
    {
        return kSource + QStringLiteral("/skin/") + QLatin1String(GetParam()) + QLatin1Char('/') +
               QLatin1String(name);
    }
    QImage image(const char* name) const
    {
        QImageReader reader(file(name));
        return reader.read();
    }
};

TEST_P(ShippedSkin, HoldsEveryFileOfASkinFolder)
{
    for (const char* name : kSkinFiles) EXPECT_TRUE(QFileInfo(file(name)).isFile()) << name;
}

TEST_P(ShippedSkin, PicturesLoadAtTheLayoutsSizes)
{
    const std::pair<const char*, QSize> sizes[] = {
        {"main.bmp", {300, 150}},      {"titlebar.bmp", {300, 30}}, {"cButtons.bmp", {180, 50}},
        {"progress.bmp", {31, 13}},    {"0.ico", {28, 28}},         {"1.ico", {28, 28}},
        {"buttonUP.bmp", {60, 18}},    {"buttonDOWN.bmp", {60, 18}}, {"list_back.bmp", {300, 150}},
    };
    for (const auto& [name, size] : sizes) EXPECT_EQ(image(name).size(), size) << name;

    // The toggles: two faces of whole rows, each fitting between its place and the
    // next control (repeat at 224,72 left of the list toggle at 264,72; both above the
    // position bar at y 92 and inside the window).
    for (const char* name : {"rep.bmp", "pl.bmp"}) {
        const QImage toggle = image(name);
        EXPECT_EQ(toggle.height() % 2, 0) << name;
        EXPECT_LE(72 + toggle.height() / 2, 92) << name;
        EXPECT_GT(toggle.width(), 0) << name;
    }
    EXPECT_LE(224 + image("rep.bmp").width(), 264);
    EXPECT_LE(264 + image("pl.bmp").width(), 300);
}

TEST_P(ShippedSkin, HoverAndOnFacesDifferClearlyFromTheNormalFaces)
{
    const QImage strip = image("cButtons.bmp");
    ASSERT_FALSE(strip.isNull());
    for (int i = 0; i < kTransportButtonCount; ++i) {
        SCOPED_TRACE(i);
        const QRect overlay = HoverOverlaySource(strip.size(), i).toRect();
        const QRect face = ButtonFaceRegion(strip.size(), i).toRect();
        EXPECT_GT(DifferingShare(strip, overlay, QRect(face.topLeft(), overlay.size())), 0.2);
    }
    for (const char* name : {"rep.bmp", "pl.bmp"}) {
        const QImage toggle = image(name);
        ASSERT_FALSE(toggle.isNull()) << name;
        const QRect off = ToggleRegion(toggle.size(), false).toRect();
        const QRect on = ToggleRegion(toggle.size(), true).toRect();
        EXPECT_GT(DifferingShare(toggle, off, on), 0.2) << name;
    }
    const QImage titlebar = image("titlebar.bmp");
    ASSERT_FALSE(titlebar.isNull());
    EXPECT_GT(DifferingShare(titlebar, CaptionRegion(titlebar.size(), true).toRect(),
                             CaptionRegion(titlebar.size(), false).toRect()),
              0.2);
    const QImage up = image("buttonUP.bmp"), down = image("buttonDOWN.bmp");
    int differing = 0;
    for (int y = 0; y < up.height(); ++y)
        for (int x = 0; x < up.width(); ++x) differing += up.pixel(x, y) != down.pixel(x, y);
    EXPECT_GT(differing, up.width() * up.height() / 5);
}

TEST_P(ShippedSkin, EveryColourKeyReadsAsAColour)
{
    const QString ini = file("colors.ini");
    for (const char* key : kColorKeys) {
        const QString text = ReadIni(QStringLiteral("colors"), QLatin1String(key), QString(), ini);
        EXPECT_TRUE(ParseSkinColor(text).has_value()) << key << " = \"" << text.toStdString() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, ShippedSkin, testing::Values("default", "slate"));

TEST(ProgramPictures, IconAndPointerLoadAtTheirSizes)
{
    EXPECT_EQ(QImage(kSource + QStringLiteral("/resources/tindrel.png")).size(), QSize(256, 256));
    EXPECT_EQ(QImage(kSource + QStringLiteral("/resources/time-pointer.png")).size(), QSize(32, 32));
    QImageReader ico(kSource + QStringLiteral("/resources/tindrel.ico"));
    EXPECT_GE(ico.imageCount(), 1);
    EXPECT_FALSE(ico.read().isNull());
}

}  // namespace
