/*
 * Fills in the two built-in skins, one dark and one light, as plain Palette values. The painting
 * code and ColorsIni read the same object, so a colour used by both stays in step between the
 * pictures and colors.ini. Each function assigns every field; one left out would stay an invalid
 * QColor, which reads as black without any error.
 */
#include "Palette.h"

namespace {
// Expects "#rrggbb" and gives an opaque colour. A mistyped string yields an invalid QColor, not a
// failure, and colours that need alpha use the QColor constructor instead.
QColor Hex(const char* rgb) { return QColor(QString::fromLatin1(rgb)); }
}  // namespace

Palette DefaultPalette()
{
    Palette p;
    p.folder = QStringLiteral("default");

    p.frame = Hex("#0b0d10");
    p.bodyTop = Hex("#2c3138");
    p.bodyBottom = Hex("#1d2126");
    p.bodyHighlight = Hex("#3b414a");
    p.bodyShadow = Hex("#15181c");

    p.captionTop = Hex("#363c45");
    p.captionBottom = Hex("#262a31");
    p.captionHighlight = Hex("#4a515c");
    p.captionInactiveTop = Hex("#2a2e34");
    p.captionInactiveBottom = Hex("#23262b");
    p.captionInactiveHighlight = Hex("#353a41");
    // Same value as frame, in both palettes, so the caption's lines match the window outline;
    // change the two together to keep that.
    p.captionLine = Hex("#0b0d10");
    p.captionAccent = QColor(0x4f, 0xc3, 0xf7, 150);
    p.captionGlyph = Hex("#c4ccd6");
    p.captionGlyphInactive = Hex("#6b737e");
    p.closeGlyph = Hex("#ff8a80");

    // Equal top and bottom values make the panel's gradient a flat fill; different ones would
    // grade it.
    p.panelFill = Hex("#0f1215");
    p.panelFillBottom = Hex("#0f1215");
    p.panelEdgeDark = Hex("#07080a");
    p.panelEdgeLight = Hex("#3a4049");
    p.panelDivider = Hex("#232830");

    p.keyTop = Hex("#424852");
    p.keyBottom = Hex("#2e333a");
    p.keyBorder = Hex("#0d0f12");
    p.keyHighlight = Hex("#5a616c");
    p.keyGlyph = Hex("#d3dae2");
    p.keyHoverTop = Hex("#4c5968");
    p.keyHoverBottom = Hex("#333c47");
    p.keyHoverBorder = Hex("#2b8ec2");
    p.keyHoverHighlight = Hex("#6a737f");
    p.keyHoverGlyph = Hex("#7fd6ff");
    // Translucent, because the key's shadow is painted over a copy of the window body, which has
    // to show through.
    p.keyShadow = QColor(0, 0, 0, 90);
    p.accent = Hex("#2aa3e0");
    p.accentLight = Hex("#5cc6f6");
    p.accentDark = Hex("#0d5f8c");
    p.accentGlyph = Hex("#ffffff");
    p.toggleOffGlyph = Hex("#7d8794");
    p.toggleOffBorder = Hex("#2a3037");
    // The lit toggle's face is accent mixed at 0.22 over panelFill, here about (21, 50, 66), so
    // this mark has to be light to stand out.
    p.toggleOnGlyph = Hex("#5cc6f6");

    p.speaker = Hex("#c9d2dc");
    p.waves = Hex("#4fc3f7");
    p.muteMark = Hex("#ff6e61");

    // From here to formListBack the values also go into colors.ini, which carries no alpha, so
    // they should be opaque. The time colour #5fd0ff is written as &H00FFD05F.
    p.menu = Hex("#aab4bf");
    p.appTitle = Hex("#e3e9ef");
    p.time = Hex("#5fd0ff");
    p.trackNo = Hex("#3c8fb8");
    p.mp3Info = Hex("#7f8b98");
    p.trackTitle = Hex("#edf2f7");
    p.album = Hex("#9ca8b5");
    // Also fills the groove in main.bmp and the corners around the thumb, which blend in only
    // while all three share this value.
    p.progressBack = Hex("#111417");
    p.volumeBack = Hex("#3a414a");
    p.volumeFore = Hex("#4fc3f7");
    p.listBack = Hex("#15181c");
    p.listFore = Hex("#c9d2dc");
    p.listButtonsFore = Hex("#d3dae2");
    // List buttons are painted on this colour so that their rounded corners disappear into the
    // playlist window.
    p.formListBack = Hex("#23272d");

    p.videoTop = Hex("#2a2f36");
    p.videoBottom = Hex("#14171b");
    return p;
}

Palette SlatePalette()
{
    Palette p;
    p.folder = QStringLiteral("slate");

    p.frame = Hex("#6f8194");
    p.bodyTop = Hex("#e4eaf0");
    p.bodyBottom = Hex("#c9d3de");
    p.bodyHighlight = Hex("#f7f9fb");
    p.bodyShadow = Hex("#aebbc9");

    p.captionTop = Hex("#9fb3c8");
    p.captionBottom = Hex("#8299b1");
    p.captionHighlight = Hex("#bccbda");
    p.captionInactiveTop = Hex("#c3ceda");
    p.captionInactiveBottom = Hex("#b3c0ce");
    p.captionInactiveHighlight = Hex("#d6dee6");
    p.captionLine = Hex("#6f8194");
    p.captionAccent = QColor(0x1f, 0x5f, 0xa8, 140);
    p.captionGlyph = Hex("#1e2e40");
    p.captionGlyphInactive = Hex("#7a8a9b");
    p.closeGlyph = Hex("#a3241a");

    p.panelFill = Hex("#f4f7fa");
    p.panelFillBottom = Hex("#f4f7fa");
    p.panelEdgeDark = Hex("#97a7b8");
    p.panelEdgeLight = Hex("#ffffff");
    p.panelDivider = Hex("#d5dde6");

    p.keyTop = Hex("#fbfcfd");
    p.keyBottom = Hex("#dbe2ea");
    p.keyBorder = Hex("#8a9bad");
    p.keyHighlight = Hex("#ffffff");
    p.keyGlyph = Hex("#34475c");
    // Matches keyHoverHighlight, so a hovered key shows no separate highlight line. A pressed list
    // button swaps the gradient ends, and there the line does show.
    p.keyHoverTop = Hex("#ffffff");
    p.keyHoverBottom = Hex("#e6eef7");
    p.keyHoverBorder = Hex("#3d7cc4");
    p.keyHoverHighlight = Hex("#ffffff");
    p.keyHoverGlyph = Hex("#1f64b4");
    p.keyShadow = QColor(40, 60, 85, 60);
    p.accent = Hex("#2f74c0");
    p.accentLight = Hex("#5b97da");
    p.accentDark = Hex("#1d5596");
    p.accentGlyph = Hex("#ffffff");
    p.toggleOffGlyph = Hex("#7c8da0");
    p.toggleOffBorder = Hex("#bcc8d4");
    // Dark, unlike in the default skin: the lit face mixes to about (201, 218, 237) here.
    p.toggleOnGlyph = Hex("#1d5596");

    p.speaker = Hex("#3a4d62");
    p.waves = Hex("#2f74c0");
    p.muteMark = Hex("#c0392b");

    p.menu = Hex("#1f2f42");
    p.appTitle = Hex("#14212f");
    p.time = Hex("#1d5596");
    p.trackNo = Hex("#6a8fb8");
    p.mp3Info = Hex("#6b7c8f");
    p.trackTitle = Hex("#17212c");
    p.album = Hex("#4f6378");
    p.progressBack = Hex("#dfe6ed");
    p.volumeBack = Hex("#b6c2cf");
    p.volumeFore = Hex("#2f74c0");
    p.listBack = Hex("#f7f9fb");
    p.listFore = Hex("#1f2b38");
    p.listButtonsFore = Hex("#253748");
    p.formListBack = Hex("#d3dce6");

    // The video background's centre glow is derived from this colour by lightening it, so it needs
    // no entry of its own.
    p.videoTop = Hex("#dbe3eb");
    p.videoBottom = Hex("#b9c6d3");
    return p;
}
