// Reading a skin folder: each picture decodes whatever its file holds (a .bmp name may
// hold another format, or nothing readable), the main window's read leaves out the
// list windows' pictures and the later read fills in exactly those.

#include "skin/SkinFolder.h"
#include "skin/SkinPrefetch.h"

#include "TestEnv.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SkinFolderTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "skin_folder_test";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }   // not as late as the statics go

    // A picture of the given size in one colour, encoded as format.
    static QByteArray Encoded(QSize size, const char* format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x80, 0xc0));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, format)) << format;
        return bytes;
    }

    // Writes every picture file of a skin, each distinct size (width 10 + its index).
    QString WriteFullSkin() const
    {
        for (int i = 0; i < kSkinPictureCount; ++i) {
            const QString name = QString::fromLatin1(kSkinPictureFiles[size_t(i)]);
            env_.writeFile(QStringLiteral("skin/") + name,
                           Encoded(QSize(10 + i, 8), name.endsWith(QLatin1String(".ico")) ? "ico" : "bmp"));
        }
        return env_.root() + QStringLiteral("/skin");
    }

    TestEnv env_;
    static inline std::unique_ptr<QGuiApplication> app_;
};

TEST_F(SkinFolderTest, EachPictureDecodesWhatItsFileHolds)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QSize size;   // empty: the picture is null
    };
    const Case cases[] = {
        {"bmp", Encoded({7, 5}, "bmp"), {7, 5}},
        {"png under a .bmp name", Encoded({6, 4}, "png"), {6, 4}},
        {"ico under a .bmp name", Encoded({16, 16}, "ico"), {16, 16}},
        {"bmp signature, then garbage", QByteArray("BM") + QByteArray(60, '\x7f'), {}},
        {"png signature, then garbage", QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(40, 'x'), {}},
        {"not a picture", QByteArray("[colors]\nmenu=0\n"), {}},
        {"empty file", QByteArray(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = env_.root() + QStringLiteral("/") + QString::fromLatin1(c.what);
        env_.writeFile(QString::fromLatin1(c.what) + QStringLiteral("/main.bmp"), c.bytes);
        const QPixmap main = ReadSkinFolder(folder).picture(SkinPicture::Main);
        if (c.size.isEmpty()) EXPECT_TRUE(main.isNull());
        else EXPECT_EQ(main.size(), c.size);
    }
}

TEST_F(SkinFolderTest, AFolderOrMissingFileUnderAPictureNameGivesNothing)
{
    ASSERT_TRUE(QDir().mkpath(env_.root() + QStringLiteral("/odd/main.bmp")));
    const SkinFolder skin = ReadSkinFolder(env_.root() + QStringLiteral("/odd"));
    for (const QPixmap& p : skin.pictures) EXPECT_TRUE(p.isNull());
}

TEST_F(SkinFolderTest, MainWindowReadLeavesTheListWindowsPicturesForLater)
{
    const QString folder = WriteFullSkin();
    SkinFolder skin = ReadSkinFolder(folder, SkinPictures::MainWindow);
    const SkinFolder full = ReadSkinFolder(folder);
    for (int i = 0; i < kSkinPictureCount; ++i) {
        SCOPED_TRACE(kSkinPictureFiles[size_t(i)]);
        ASSERT_EQ(full.pictures[size_t(i)].size(), QSize(10 + i, 8));
        EXPECT_EQ(skin.pictures[size_t(i)].isNull(), IsListWindowPicture(SkinPicture(i)));
    }
    EXPECT_EQ(skin.colors, full.colors);

    ReadListWindowPictures(skin);
    for (int i = 0; i < kSkinPictureCount; ++i)
        EXPECT_EQ(skin.pictures[size_t(i)].size(), full.pictures[size_t(i)].size()) << i;
}

// Pictures decoded ahead are the main window's, as a read from the files gives them,
// and they serve the first main-window read of their own folder only: the first
// question ends the prefetch, and one for another folder gets nothing from it.
TEST_F(SkinFolderTest, PicturesReadAheadServeOnlyTheFirstReadOfTheirFolder)
{
    const QString folder = WriteFullSkin();
    {
        const SkinPrefetch ahead([folder] { return folder; });
        const std::optional<SkinImages> images = TakePrefetchedSkinPictures(folder + QLatin1Char('/'));
        ASSERT_TRUE(images.has_value());
        for (int i = 0; i < kSkinPictureCount; ++i) {
            SCOPED_TRACE(kSkinPictureFiles[size_t(i)]);
            const QImage& image = (*images)[size_t(i)];
            if (IsListWindowPicture(SkinPicture(i))) EXPECT_TRUE(image.isNull());
            else EXPECT_EQ(image.size(), QSize(10 + i, 8));
        }
        EXPECT_FALSE(TakePrefetchedSkinPictures(folder).has_value());
    }
    {
        const SkinPrefetch ahead([folder] { return folder; });
        EXPECT_FALSE(TakePrefetchedSkinPictures(env_.root() + QStringLiteral("/other")).has_value());
        EXPECT_FALSE(TakePrefetchedSkinPictures(folder).has_value());
    }
    EXPECT_FALSE(TakePrefetchedSkinPictures(folder).has_value());   // none running

    const SkinFolder files = ReadSkinFolder(folder, SkinPictures::MainWindow);
    const SkinPrefetch ahead([folder] { return folder; });
    const SkinFolder served = ReadSkinFolder(folder, SkinPictures::MainWindow);
    for (int i = 0; i < kSkinPictureCount; ++i)
        EXPECT_EQ(served.pictures[size_t(i)].toImage(), files.pictures[size_t(i)].toImage()) << i;
    EXPECT_FALSE(TakePrefetchedSkinPictures(folder).has_value());   // that read took them
}

TEST_F(SkinFolderTest, ColoursComeFromTheFirstColorsSectionOrTheKeysDefaults)
{
    const auto colors = [](const SkinFolder& skin) {
        std::array<std::optional<int32_t>, kSkinColorCount> c{};
        for (int i = 0; i < kSkinColorCount; ++i) c[size_t(i)] = skin.color(SkinColorKey(i));
        return c;
    };
    // No colors.ini: every key's default (volume_fore 12, the rest 0).
    const auto none = colors(ReadSkinFolder(env_.root() + QStringLiteral("/none")));
    for (int i = 0; i < kSkinColorCount; ++i)
        EXPECT_EQ(none[size_t(i)], SkinColorKey(i) == SkinColorKey::VolumeFore ? 12 : 0) << i;

    env_.writeFile(QStringLiteral("some/colors.ini"),
                   "[COLORS]\r\nMenu = &HFF&\r\ntime=word\r\n[colors]\r\nalbum=7\r\n");
    const auto some = colors(ReadSkinFolder(env_.root() + QStringLiteral("/some")));
    EXPECT_EQ(some[size_t(SkinColorKey::Menu)], 255);
    EXPECT_EQ(some[size_t(SkinColorKey::Time)], std::nullopt);      // not a colour
    EXPECT_EQ(some[size_t(SkinColorKey::Album)], 0);                // second section unread
    EXPECT_EQ(some[size_t(SkinColorKey::VolumeFore)], 12);
}

}  // namespace
