// 0.ico and 1.ico: the volume button's two faces, on a transparent background.

#include "Draw.h"
#include "Glyphs.h"
#include "Layout.h"
#include "SkinArt.h"

namespace {
QImage Speaker(const Palette& pal, bool muted, int size)
{
    QImage image = NewCanvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSpeaker(p, size, muted ? Mix(pal.speaker, pal.bodyBottom, 0.6) : pal.speaker,
                muted ? pal.muteMark : pal.waves, muted);
    return image;
}
}  // namespace

QList<QImage> PaintVolumeIcon(const Palette& pal, bool muted)
{
    return {Speaker(pal, muted, layout::kVolumeIconSize), Speaker(pal, muted, 2 * layout::kVolumeIconSize)};
}
