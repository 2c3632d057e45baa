// The pictures of the main window's controls and of the playlist and video windows.

#include "Draw.h"
#include "Glyphs.h"
#include "Layout.h"
#include "SkinArt.h"
#include "skin/SkinRegions.h"

namespace {

constexpr TransportGlyph kGlyphs[kTransportButtonCount] = {
    TransportGlyph::Previous, TransportGlyph::Play, TransportGlyph::Pause,
    TransportGlyph::Stop,     TransportGlyph::Next, TransportGlyph::Eject};

// One key in a 30 x 25 cell at (x, y) of the strip. The key's body takes rows 1..21,
// its shadow row 22; rows 23 and 24 stay background, since the hover overlay covers
// only the top 23 rows and the normal face shows below it.
void PaintKey(QPainter& p, const Palette& pal, int x, int y, int column, bool hover)
{
    const QRectF key(x + 1, y + 1, 28, 21);
    FillRounded(p, key.translated(0, 1), 4, pal.keyShadow);
    const bool play = column == 1;
    KeyLook look;
    if (play) {
        look = {hover ? pal.accentLight : pal.accentDark,
                hover ? Mix(QColor(Qt::white), pal.accentLight, 0.45) : Mix(QColor(Qt::white), pal.accent, 0.3),
                hover ? Mix(QColor(Qt::white), pal.accentLight, 0.15) : pal.accentLight,
                hover ? pal.accentLight : pal.accent};
    } else if (hover) {
        look = {pal.keyHoverBorder, pal.keyHoverHighlight, pal.keyHoverTop, pal.keyHoverBottom};
    } else {
        look = {pal.keyBorder, pal.keyHighlight, pal.keyTop, pal.keyBottom};
    }
    DrawKey(p, key, 4, look);
    const QColor glyph = play ? pal.accentGlyph : (hover ? pal.keyHoverGlyph : pal.keyGlyph);
    DrawTransportGlyph(p, kGlyphs[column], QPointF(x + 15, y + 11.5), glyph);
}

// A toggle picture: background copied from main.bmp under the toggle for both faces,
// the off face shown from row 0, the on face from row h/2 - 1 (rows 13..26 here).
template <typename GlyphFn>
QImage PaintToggle(const Palette& pal, const QImage& main, QPoint place, GlyphFn glyph)
{
    using namespace layout;
    const QSize size = kTogglePicture;
    const int half = size.height() / 2;
    QImage image = NewCanvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect under(place, QSize(size.width(), half));
    p.drawImage(QPoint(0, 0), main, under);
    p.drawImage(QPoint(0, half - 1), main, under);
    p.drawImage(QPoint(0, 2 * half - 1), main, QRect(place.x(), place.y() + half - 1, size.width(), 1));

    for (int on = 0; on <= 1; ++on) {
        const int top = on ? half - 1 : 0;
        const QRectF pill(1, top + 1, size.width() - 2, half - 2);
        if (on) {
            FillRounded(p, pill, 3, pal.accent);
            FillRounded(p, pill.adjusted(1, 1, -1, -1), 2, Mix(pal.accent, pal.panelFill, 0.22));
            glyph(p, QPointF(size.width() / 2.0, top + half / 2.0), pal.toggleOnGlyph);
        } else {
            FillRounded(p, pill, 3, pal.toggleOffBorder);
            FillRounded(p, pill.adjusted(1, 1, -1, -1), 2, pal.panelFill);
            glyph(p, QPointF(size.width() / 2.0, top + half / 2.0), pal.toggleOffGlyph);
        }
    }
    return Opaque(image);
}

}  // namespace

QImage PaintTransportStrip(const Palette& pal, const QImage& main)
{
    const QSizeF strip(layout::kButtonStrip);
    QImage image = NewCanvas(layout::kButtonStrip);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kTransportButtonCount; ++i) {
        const QRect place = TransportButtonRect(strip, i).toRect();
        const QRect face = ButtonFaceRegion(strip, i).toRect();
        const QRect hover = ButtonHoverRegion(strip, i).toRect();
        p.drawImage(face.topLeft(), main, place);
        p.drawImage(hover.topLeft(), main, place);
        PaintKey(p, pal, face.left(), face.top(), i, false);
        PaintKey(p, pal, hover.left(), hover.top(), i, true);
    }
    return Opaque(image);
}

QImage PaintRepeatToggle(const Palette& pal, const QImage& main)
{
    return PaintToggle(pal, main, layout::kRepeatToggle,
                       [](QPainter& p, QPointF c, const QColor& color) { DrawRepeatGlyph(p, c, color); });
}

QImage PaintListToggle(const Palette& pal, const QImage& main)
{
    return PaintToggle(pal, main, layout::kListToggle,
                       [](QPainter& p, QPointF c, const QColor& color) { DrawListGlyph(p, c, color); });
}

QImage PaintThumb(const Palette& pal)
{
    // A pill on the bar's own background, with three grip lines in the middle.
    QImage image = NewCanvas(layout::kThumb);
    image.fill(pal.progressBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, layout::kThumb.width(), layout::kThumb.height());
    DrawKey(p, r, 5, {pal.accentDark, Mix(QColor(Qt::white), pal.accentLight, 0.5), pal.accentLight, pal.accent});
    for (int i = -1; i <= 1; ++i) {
        const int x = 15 + 3 * i;
        p.fillRect(QRect(x, 4, 1, 5), Mix(pal.accentDark, pal.accent, 0.7));
        p.fillRect(QRect(x + 1, 4, 1, 5), Mix(QColor(Qt::white), pal.accentLight, 0.4));
    }
    return Opaque(image);
}

QImage PaintListButton(const Palette& pal, bool pressed)
{
    // Drawn on the playlist window's own colour so the rounded corners blend in; the
    // caption is the window's label, centred by the program.
    QImage image = NewCanvas(layout::kListButton);
    image.fill(pal.formListBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, layout::kListButton.width(), layout::kListButton.height() - 1);
    FillRounded(p, r.translated(0, 1), 4, pal.keyShadow);
    if (pressed) {
        DrawKey(p, r, 4, {pal.keyHoverBorder, pal.keyHoverHighlight, pal.keyHoverBottom, pal.keyHoverTop});
        p.fillRect(QRectF(8, r.bottom() - 3, r.width() - 16, 1.5), pal.accent);
    } else {
        DrawKey(p, r, 4, {pal.keyBorder, pal.keyHighlight, pal.keyTop, pal.keyBottom});
    }
    return Opaque(image);
}

QImage PaintVideoBack(const Palette& pal)
{
    // Stretched to any size behind the video: a smooth gradient with a soft vignette,
    // nothing with hard edges that stretching would blur.
    QImage image = NewCanvas(layout::kVideoBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(image.rect());
    p.fillRect(r, VerticalGradient(r, pal.videoTop, pal.videoBottom));
    QRadialGradient glow(r.center(), r.width() * 0.7);
    QColor centre = pal.videoTop.lighter(108);
    centre.setAlpha(110);
    QColor edge = pal.videoBottom;
    edge.setAlpha(0);
    glow.setColorAt(0, centre);
    glow.setColorAt(1, edge);
    p.fillRect(r, glow);
    return Opaque(image);
}
