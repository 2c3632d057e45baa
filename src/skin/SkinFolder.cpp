#include "skin/SkinFolder.h"

#include "common/AppPath.h"
#include "common/ReadIni.h"
#include "skin/SkinColor.h"

#include <QFileInfo>
#include <QImageReader>

namespace {
QPixmap ReadPicture(const QString& file) {
    if (!QFileInfo(file).isFile()) return QPixmap();
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);   // a .bmp name may hold a PNG
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
}  // namespace

QString SkinFolderPath(const QString& path) {
    if (path.isEmpty()) return AppPath() + QStringLiteral("/skin/default/");
    return path.endsWith('/') ? path : path + QLatin1Char('/');
}

SkinFolder ReadSkinFolder(const QString& path) {
    SkinFolder skin;
    skin.folder = SkinFolderPath(path);
    for (int i = 0; i < kSkinPictureCount; ++i)
        skin.pictures[size_t(i)] = ReadPicture(skin.folder + QString::fromLatin1(kSkinPictureFiles[size_t(i)]));
    const QString colorFile = skin.folder + QStringLiteral("colors.ini");
    for (int i = 0; i < kSkinColorCount; ++i) {
        const SkinColorKeyInfo& k = kSkinColorKeys[size_t(i)];
        const QString text = ReadIni(QStringLiteral("colors"), QString::fromLatin1(k.key),
                                     QString::fromLatin1(k.defaultValue), colorFile);
        skin.colors[size_t(i)] = ParseSkinColor(text);
    }
    return skin;
}
