// titlebar.bmp: the caption of an active window over that of an inactive one. The
// inactive half is shown from one row above the middle (row 14), so row 14 is the
// last row of the active caption and the first of the inactive one: it is the dark
// line that both need there (the separator under the active bar, the top border of the
// inactive one). The marks stand over the main window's fixed hot zones.

#include "Draw.h"
#include "Glyphs.h"
#include "Layout.h"
#include "SkinArt.h"

namespace {

void PaintCaption(QPainter& p, const Palette& pal, int top, bool active)
{
    using namespace layout;
    const int w = kTitlebar.width();
    // Rows top .. top + 14: border line, highlight, gradient, line.
    p.fillRect(QRect(0, top, w, kCaptionHeight), pal.captionLine);
    const QRect inner(1, top + 1, w - 2, kCaptionHeight - 2);
    p.fillRect(inner, VerticalGradient(inner, active ? pal.captionTop : pal.captionInactiveTop,
                                       active ? pal.captionBottom : pal.captionInactiveBottom));
    p.fillRect(QRect(1, top + 1, w - 2, 1), active ? pal.captionHighlight : pal.captionInactiveHighlight);
    if (active) p.fillRect(QRect(1, top + kCaptionHeight - 2, w - 2, 1), pal.captionAccent);

    const QColor glyph = active ? pal.captionGlyph : pal.captionGlyphInactive;
    const qreal cy = top + 7.5;
    DrawMinimiseMark(p, QPointF((kMinimiseLeft + kMinimiseRight + 1) / 2.0, cy), glyph);
    DrawRollMark(p, QPointF((kRollLeft + kRollRight + 1) / 2.0, cy), glyph);
    // The close zone runs to the bar's last column, which is the window's outline.
    DrawCloseMark(p, QPointF((kCloseLeft + kCloseRight) / 2.0, cy), active ? pal.closeGlyph : glyph);
    // Thin separators left of the minimise mark and between the marks and close.
    QColor sep = pal.captionLine;
    sep.setAlpha(active ? 110 : 60);
    p.fillRect(QRect(kMinimiseLeft - 2, top + 3, 1, 9), sep);
    p.fillRect(QRect(kCloseLeft - 2, top + 3, 1, 9), sep);
}

}  // namespace

QImage PaintTitlebar(const Palette& pal)
{
    using namespace layout;
    QImage image = NewCanvas(kTitlebar);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    image.fill(pal.captionLine);
    PaintCaption(p, pal, kTitlebar.height() / 2 - 1, false);
    // The active caption is painted last: row 14 is its bottom line.
    PaintCaption(p, pal, 0, true);
    return Opaque(image);
}
