#pragma once
// The colours of one skin: what its pictures are painted with and what goes into its
// colors.ini. A new look is a new palette.

#include <QColor>
#include <QString>

struct Palette {
    QString folder;   // name of the skin folder under skin/

    // Window body and frame.
    QColor frame;          // the 1-pixel outline around the window
    QColor bodyTop, bodyBottom;
    QColor bodyHighlight;  // inner top/left light line
    QColor bodyShadow;     // inner bottom/right dark line

    // Caption bar, active and inactive.
    QColor captionTop, captionBottom, captionHighlight;
    QColor captionInactiveTop, captionInactiveBottom, captionInactiveHighlight;
    QColor captionLine;    // top border and the separator under the bar
    QColor captionAccent;  // thin line along the bottom of the active bar
    QColor captionGlyph, captionGlyphInactive, closeGlyph;

    // Display panel (track number, time, title, album, details).
    QColor panelFill, panelFillBottom, panelEdgeDark, panelEdgeLight, panelDivider;

    // Transport keys and list-window buttons.
    QColor keyTop, keyBottom, keyBorder, keyHighlight, keyGlyph;
    QColor keyHoverTop, keyHoverBottom, keyHoverBorder, keyHoverHighlight, keyHoverGlyph;
    QColor keyShadow;
    QColor accent, accentLight, accentDark, accentGlyph;   // the play key and "on" marks
    QColor toggleOffGlyph, toggleOffBorder, toggleOnGlyph;

    // Volume icon.
    QColor speaker, waves, muteMark;

    // colors.ini (each one key).
    QColor menu, appTitle, time, trackNo, mp3Info, trackTitle, album;
    QColor progressBack, volumeBack, volumeFore;
    QColor listBack, listFore, listButtonsFore, formListBack;

    // Video window background.
    QColor videoTop, videoBottom;
};

Palette DefaultPalette();   // dark graphite with a cool cyan accent
Palette SlatePalette();     // light blue-grey with a deep blue accent
