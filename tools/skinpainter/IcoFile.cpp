/*
 * Encodes every image first, then assembles the icon in memory: a 6-byte header, one 16-byte
 * directory entry per image, and the image data in the same order. The entries need the encoded
 * sizes to compute their offsets, which is why encoding comes before the directory. The file is
 * written only when all images have been accepted.
 */
#include "IcoFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QSaveFile>

namespace {

// ICO and DIB fields are little-endian, so the low byte goes first whatever the host's byte order.
void Put16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void Put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

QByteArray PngData(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A DIB as an ICO entry holds it: the header with double height, the colour rows
// bottom-up (BGRA), then the 1-bit AND mask rows bottom-up, each padded to 32 bits.
QByteArray DibData(const QImage& source)
{
    // Pixels are read below as plain QRgb; this conversion also undoes premultiplied alpha, which
    // would otherwise darken translucent edges.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    QByteArray b;
    Put32(b, 40);
    Put32(b, quint32(w));
    Put32(b, quint32(2 * h));
    Put16(b, 1);    // planes
    Put16(b, 32);   // bits per pixel
    Put32(b, 0);    // BI_RGB
    // Rows are rounded up to whole 32-bit words: a width of 16 takes 4 bytes, a width of 48 takes
    // 8.
    const int maskStride = ((w + 31) / 32) * 4;
    Put32(b, quint32(w * h * 4 + maskStride * h));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            b.append(char(qBlue(row[x])));
            b.append(char(qGreen(row[x])));
            b.append(char(qRed(row[x])));
            b.append(char(qAlpha(row[x])));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray mask(maskStride, '\0');
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0) mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        b.append(mask);
    }
    return b;
}

}  // namespace

bool WriteIco(const QString& path, const QList<QImage>& images)
{
    if (images.isEmpty() || images.size() > 0xFFFF) return false;
    QList<QByteArray> data;
    for (const QImage& image : images) {
        if (image.isNull() || image.width() > 256 || image.height() > 256) return false;
        data.append(image.width() == 256 ? PngData(image) : DibData(image));
    }

    QByteArray file;
    Put16(file, 0);   // reserved
    Put16(file, 1);   // type: icon
    Put16(file, int(images.size()));
    // Image data starts right after the directory; with three images the first offset is 6 + 48 =
    // 54.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        // The size field is one byte, and the format reads 0 as 256.
        file.append(char(image.width() == 256 ? 0 : image.width()));
        file.append(char(image.height() == 256 ? 0 : image.height()));
        file.append(char(0));   // no palette
        file.append(char(0));   // reserved
        Put16(file, 1);         // planes
        Put16(file, 32);        // bits per pixel
        Put32(file, quint32(data[i].size()));
        Put32(file, offset);
        offset += quint32(data[i].size());
    }
    for (const QByteArray& d : data) file.append(d);

    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(file);
    return out.commit();
}
