// main.bmp: the window body, the caption (covered by the caption bar at run time), the
// display panel, the groove of the position bar and the seat of the volume control.

#include "Draw.h"
#include "Layout.h"
#include "SkinArt.h"

QImage PaintMain(const Palette& pal)
{
    using namespace layout;
    QImage image = NewCanvas(kWindow);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = kWindow.width(), h = kWindow.height();

    // Body: outline, inner light and dark lines, vertical gradient.
    p.fillRect(0, 0, w, h, pal.frame);
    const QRect body(1, kCaptionHeight, w - 2, h - kCaptionHeight - 1);
    p.fillRect(body, VerticalGradient(body, pal.bodyTop, pal.bodyBottom));
    p.fillRect(QRect(1, kCaptionHeight, w - 2, 1), pal.bodyHighlight);
    p.fillRect(QRect(1, kCaptionHeight, 1, body.height()), Mix(pal.bodyHighlight, pal.bodyTop, 0.5));
    p.fillRect(QRect(1, h - 2, w - 2, 1), pal.bodyShadow);
    p.fillRect(QRect(w - 2, kCaptionHeight + 1, 1, body.height() - 1), pal.bodyShadow);

    // The caption as the active bar shows it.
    const QImage titlebar = PaintTitlebar(pal);
    p.drawImage(QPoint(0, 0), titlebar, QRect(0, 0, w, kCaptionHeight));

    // Display panel with the divider between counter and texts.
    DrawInset(p, kPanel, 4, pal.panelEdgeDark, pal.panelEdgeLight,
              VerticalGradient(kPanel, pal.panelFill, pal.panelFillBottom));
    p.fillRect(QRect(kPanelDividerX, kPanel.top() + 7, 1, kPanel.height() - 14), pal.panelDivider);
    // A faint rule under the time, above the details line.
    p.fillRect(QRect(20, 60, 102, 1), pal.panelDivider);

    // Position bar groove: a one-pixel sunken frame around the bar's own box.
    const QRect bar = kPositionBar;
    DrawInset(p, bar.adjusted(-1, -1, 1, 1), 3, pal.panelEdgeDark, pal.panelEdgeLight, pal.progressBack);

    // Volume: a faint wedge outline behind the bars shows the control's shape even
    // where the bars leave gaps.
    QColor wedge = pal.volumeBack;
    wedge.setAlpha(70);
    for (int i = 0; i < kVolumeBars; ++i) {
        const QRect r = VolumeBar(i);
        p.fillRect(QRect(r.left(), r.top(), 3, r.height()), wedge);
    }
    return Opaque(image);
}
