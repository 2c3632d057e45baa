/*
 * Rebuilds two windows of a skin from the files in its folder and saves each as PNG. WritePreviews
 * calls MainWindow and ListWindow; each paints its own QImage from back to front, so a later piece
 * covers an earlier one. Colours are looked up by key through IniColor, and the pictures are
 * loaded afresh for each window. Nothing is kept between calls, but the skin folder has to be
 * complete on disk before WritePreviews runs.
 */
#include "Preview.h"

#include "Layout.h"
#include "skin/SkinRegions.h"

#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSettings>

namespace {

// Accepts hexadecimal "&H...", with or without a closing "&", and plain decimal. The lowest byte
// is red: "&HF7C34F&" loses its last "&", parses as 0xF7C34F and gives red 0x4F, green 0xC3, blue
// 0xF7. A missing key or unreadable number gives magenta, which stands out in the preview.
QColor IniColor(const QString& file, const QString& key)
{
    QSettings ini(file, QSettings::IniFormat);
    QString v = ini.value(QStringLiteral("colors/") + key).toString().trimmed();
    if (v.endsWith(QLatin1Char('&'))) v.chop(1);
    bool ok = false;
    const uint n = v.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ? v.mid(2).toUInt(&ok, 16)
                                                                          : v.toUInt(&ok);
    return ok ? QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF)) : QColor(Qt::magenta);
}

QFont Font(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // Sized in pixels, not points, so the text keeps its proportion to the bitmaps whatever the
    // resolution.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void Text(QPainter& p, const QRect& r, const QString& text, const QColor& c, const QFont& f,
          int align = Qt::AlignLeft | Qt::AlignTop)
{
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, align, text);
}

// Fast transformation repeats pixels instead of blending them, so each one becomes a crisp 3 x 3
// block. The enlarged copy is not attempted if the first save fails.
bool SaveBoth(const QImage& image, const QString& base)
{
    return image.save(base + QStringLiteral(".png")) &&
           image.scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
               .save(base + QStringLiteral("@3x.png"));
}

QImage MainWindow(const QString& dir)
{
    using namespace layout;
    const QString ini = dir + QStringLiteral("/colors.ini");
    QImage window(kWindow, QImage::Format_RGB32);
    window.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&window);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A picture that cannot be loaded is a null QImage and draws nothing, so the grey fill shows
    // in its place and the preview is still saved.
    p.drawImage(0, 0, QImage(dir + QStringLiteral("/main.bmp")));

    const QImage titlebar(dir + QStringLiteral("/titlebar.bmp"));
    p.drawImage(QPointF(0, 0), titlebar, CaptionRegion(titlebar.size(), true));
    Text(p, QRect(8, 2, 49, 13), QStringLiteral("Options"), IniColor(ini, QStringLiteral("menu")), Font(9));
    Text(p, QRect(0, 2, 300, 13), QStringLiteral("Tindrel"), IniColor(ini, QStringLiteral("app_title")), Font(9),
         Qt::AlignHCenter | Qt::AlignTop);

    Text(p, QRect(24, 32, 52, 25), QStringLiteral("7."), IniColor(ini, QStringLiteral("trackNo")), Font(19, true));
    Text(p, QRect(64, 32, 62, 25), QStringLiteral("02:37"), IniColor(ini, QStringLiteral("time")), Font(19, true),
         Qt::AlignHCenter | Qt::AlignTop);
    Text(p, QRect(136, 30, 148, 14), QStringLiteral("Aurora Lane - Night Drive"),
         IniColor(ini, QStringLiteral("track_title")), Font(13));
    Text(p, QRect(136, 52, 150, 15), QStringLiteral("Northern Lights"), IniColor(ini, QStringLiteral("album")),
         Font(11));
    Text(p, QRect(15, 64, 112, 15), QStringLiteral("192 kbps 44100 Hz Joint Stereo"),
         IniColor(ini, QStringLiteral("mp3_inf")), Font(9), Qt::AlignHCenter | Qt::AlignTop);

    const QImage rep(dir + QStringLiteral("/rep.bmp"));
    const QImage pl(dir + QStringLiteral("/pl.bmp"));
    p.drawImage(QRectF(kRepeatToggle, ToggleSize(rep.size())), rep, ToggleRegion(rep.size(), false));
    p.drawImage(QRectF(kListToggle, ToggleSize(pl.size())), pl, ToggleRegion(pl.size(), true));

    // The bar as a framed box in its background colour, the thumb a third of the way.
    p.fillRect(kPositionBar, IniColor(ini, QStringLiteral("progress_back")));
    // The 2 steps inside the bar's frame and the 80 is the thumb's travel from the left end. The
    // target rectangle has the size of kThumb, so a picture of another size is stretched to it.
    p.drawImage(QRect(kPositionBar.left() + 2 + 80, kPositionBar.top() + 2, kThumb.width(), kThumb.height()),
                QImage(dir + QStringLiteral("/progress.bmp")));

    const QImage strip(dir + QStringLiteral("/cButtons.bmp"));
    // Stops one short: the last button index is not drawn.
    for (int i = 0; i < kTransportButtonCount - 1; ++i)
        p.drawImage(TransportButtonRect(strip.size(), i), strip, ButtonFaceRegion(strip.size(), i));
    // Index 2 is pause in the strip order given in SkinArt.h. The overlay is drawn after the
    // normal faces because it has to cover one of them.
    const int hovered = 2;
    p.drawImage(HoverOverlayRect(strip.size(), hovered), strip, HoverOverlaySource(strip.size(), hovered));

    const QColor fore = IniColor(ini, QStringLiteral("volume_fore"));
    const QColor back = IniColor(ini, QStringLiteral("volume_back"));
    const int level = 13;
    // Lit bars are the ones with the highest indexes: with 20 bars and level 13, indexes 7 to 19
    // would get the fore colour and 0 to 6 the back colour.
    for (int i = kVolumeBars - 1; i >= 0; --i) p.fillRect(VolumeBar(i), i >= kVolumeBars - level ? fore : back);
    // Without a jump the reader decodes the first picture of the icon. PaintVolumeIcon lists the
    // display size first, so that one is shown unscaled.
    QImageReader icon(dir + QStringLiteral("/0.ico"));
    p.drawImage(QRect(kVolumeIcon, QSize(kVolumeIconSize, kVolumeIconSize)), icon.read());
    return window;
}

QImage ListWindow(const QString& dir)
{
    const QString ini = dir + QStringLiteral("/colors.ini");
    QImage window(300, 180, QImage::Format_RGB32);
    window.fill(IniColor(ini, QStringLiteral("form_list_back")));
    QPainter p(&window);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QImage titlebar(dir + QStringLiteral("/titlebar.bmp"));
    p.drawImage(QPointF(0, 0), titlebar, CaptionRegion(titlebar.size(), false));
    // Height 180 - 56 - 15 = 109, so the list covers y 23 to 131.
    const QRect list(8, 23, 284, 180 - 56 - 15);
    p.fillRect(list, IniColor(ini, QStringLiteral("list_back")));
    const QStringList lines = {QStringLiteral("1. Aurora Lane - Harbour Lights"), QStringLiteral("2. Aurora Lane - Tidewater"),
                               QStringLiteral("3. Kestrel - Low Sun"), QStringLiteral("4. Kestrel - Paper Boats"),
                               QStringLiteral("5. Mira Voss - Glass Hours"), QStringLiteral("6. Mira Voss - Slow Signal"),
                               QStringLiteral("7. Aurora Lane - Night Drive")};
    for (int i = 0; i < lines.size(); ++i) {
        // Rows are 14 high and start 2 below the list's top. The seventh covers y 109 to 122; an
        // eighth would end at 136, past the list's bottom at 131.
        const QRect row(list.left(), list.top() + 2 + 14 * i, list.width(), 14);
        // The selected row is the track that MainWindow shows as number 7. Its blue and white are
        // fixed here and do not come from colors.ini.
        if (i == 6) p.fillRect(row, QColor(0x33, 0x99, 0xff));
        Text(p, row.adjusted(3, 0, 0, 0), lines[i], i == 6 ? QColor(Qt::white) : IniColor(ini, QStringLiteral("list_fore")),
             Font(11), Qt::AlignLeft | Qt::AlignVCenter);
    }
    const QImage up(dir + QStringLiteral("/buttonUP.bmp"));
    const QImage down(dir + QStringLiteral("/buttonDOWN.bmp"));
    // QRect::bottom() is the last row inside, 131, so the buttons start at y 140. With a 60 pixel
    // wide buttonUP.bmp the second one starts at x 8 + 60 + 24 = 92.
    const QPoint add(8, list.bottom() + 9);
    const QPoint lst(add.x() + up.width() + 24, add.y());
    p.drawImage(add, up);
    p.drawImage(lst, down);
    const QColor fore = IniColor(ini, QStringLiteral("list_buttons_fore"));
    Text(p, QRect(add, up.size()), QStringLiteral("ADD"), fore, Font(9), Qt::AlignCenter);
    Text(p, QRect(lst, down.size()), QStringLiteral("LIST"), fore, Font(9), Qt::AlignCenter);
    return window;
}

}  // namespace

// outFolder must exist, since QImage::save creates no folders. False means a PNG could not be
// saved, and the first failure skips the files after it.
bool WritePreviews(const QString& skinFolder, const QString& name, const QString& outFolder)
{
    const QString base = outFolder + QLatin1Char('/') + name;
    return SaveBoth(MainWindow(skinFolder), base + QStringLiteral("-main")) &&
           SaveBoth(ListWindow(skinFolder), base + QStringLiteral("-list"));
}
