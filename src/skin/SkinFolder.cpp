#include "skin/SkinFolder.h"

#include "common/AppPath.h"
#include "common/ReadIni.h"
#include "platform/Ini.h"
#include "platform/ReadFile.h"
#include "skin/SkinColor.h"
#include "skin/SkinPrefetch.h"

#include <QFile>
#include <QImageReader>

namespace {
// The format the first bytes of a picture file announce, or nothing for one not known
// here. Naming the format lets the reader go straight to its decoder: left to decide
// from the content, it loads and asks every image format plugin first.
QByteArray SniffFormat(QIODevice& file) {
    const QByteArray head = file.peek(8);
    if (head.startsWith("BM")) return "bmp";
    if (head.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (head.startsWith(QByteArrayLiteral("\0\0\1\0"))) return "ico";
    if (head.startsWith("GIF8")) return "gif";
    if (head.startsWith("\xff\xd8\xff")) return "jpeg";
    return QByteArray();
}

void ReadPictures(SkinFolder& skin, bool listWindows) {
    // The main window's pictures may have been decoded ahead, at start.
    std::optional<SkinImages> images;
    if (!listWindows) images = TakePrefetchedSkinPictures(skin.folder);
    if (!images) images = ReadSkinImages(skin.folder, listWindows);
    for (int i = 0; i < kSkinPictureCount; ++i) {
        if (IsListWindowPicture(SkinPicture(i)) != listWindows) continue;
        const QImage& image = (*images)[size_t(i)];
        skin.pictures[size_t(i)] = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }
}
}  // namespace

QImage ReadSkinImage(const QString& path) {
    QFile file;
    if (!platform::OpenRegularFile(file, path)) return QImage();
    QImageReader reader(&file);
    const QByteArray format = SniffFormat(file);
    if (!format.isEmpty()) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    } else {
        reader.setDecideFormatFromContent(true);   // a .bmp name may hold anything
    }
    QImage image = reader.read();
    if (image.isNull() && !format.isEmpty()) {
        // A header that only looked like that format: let the reader decide.
        file.seek(0);
        QImageReader any(&file);
        any.setDecideFormatFromContent(true);
        image = any.read();
    }
    return image;
}

SkinImages ReadSkinImages(const QString& folder, bool listWindows) {
    SkinImages images;
    for (int i = 0; i < kSkinPictureCount; ++i)
        if (IsListWindowPicture(SkinPicture(i)) == listWindows)
            images[size_t(i)] = ReadSkinImage(folder + QString::fromLatin1(kSkinPictureFiles[size_t(i)]));
    return images;
}

bool IsListWindowPicture(SkinPicture p) {
    return p == SkinPicture::ListBack || p == SkinPicture::ButtonUp || p == SkinPicture::ButtonDown;
}

void ReadListWindowPictures(SkinFolder& skin) { ReadPictures(skin, true); }

QString SkinFolderPath(const QString& path) {
    if (path.isEmpty()) return AppPath() + QStringLiteral("/skin/default/");
    return path.endsWith('/') ? path : path + QLatin1Char('/');
}

SkinFolder ReadSkinFolder(const QString& path, SkinPictures which) {
    SkinFolder skin;
    skin.folder = SkinFolderPath(path);
    ReadPictures(skin, false);
    if (which == SkinPictures::All) ReadListWindowPictures(skin);
    // colors.ini is read once for all its keys of the section "colors"; an unreadable
    // file (a FIFO, a device, one too large for a colour file) gives every default.
    const std::optional<platform::IniDocument> colorFile =
        platform::IniDocument::load(skin.folder + QStringLiteral("colors.ini"), platform::InputFile::SkinColors,
                                    QStringLiteral("colors"), [](QStringView) { return true; });
    for (int i = 0; i < kSkinColorCount; ++i) {
        const SkinColorKeyInfo& k = kSkinColorKeys[size_t(i)];
        const QString defaultValue = QString::fromLatin1(k.defaultValue);
        const QString text = colorFile ? ReadIni(QStringLiteral("colors"), QString::fromLatin1(k.key),
                                                 defaultValue, *colorFile)
                                       : defaultValue;
        skin.colors[size_t(i)] = ParseSkinColor(text);
    }
    return skin;
}
