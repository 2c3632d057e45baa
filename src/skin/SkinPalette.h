#pragma once
// The skin's colours for the windows Qt draws itself: the popup menus, the message
// boxes and the dialogs (file choosers, the track information, About, associations).
// They take three colours of the skin's colors.ini: the background (list_back), the
// text (list_fore) and the highlight of the entry under the pointer (volume_fore); a
// colour the skin leaves empty falls back to the plain look's. Text is always kept
// readable: a text colour that stands below the WCAG AA contrast ratio (4.5 : 1) on its
// background is moved towards black or white until it reaches it, so a skin with
// unlucky colours still gives menus one can read.
//
// PopupColors and PopupPalette are plain functions (no widget). SkinPopupPalette
// puts the palette on every menu and dialog window as Qt polishes it, and on those
// that already exist when the skin changes. GUI thread only.

#include <QColor>
#include <QObject>
#include <QPalette>
#include <optional>

struct SkinFolder;
class QWidget;

// The WCAG 2 contrast ratio of two colours, 1 (the same lightness) to 21 (black on
// white), from their relative luminance (sRGB, alpha ignored).
double ContrastRatio(const QColor& a, const QColor& b);
// The WCAG 2 relative luminance, 0 (black) to 1 (white).
double RelativeLuminance(const QColor& c);

// The smallest ratio AA asks of normal text.
inline constexpr double kReadableContrast = 4.5;

// wanted, or the colour nearest to it on the way to black or to white (whichever gets
// further from back) that reaches minRatio on back; black or white when none does.
QColor ReadableOn(const QColor& back, const QColor& wanted, double minRatio = kReadableContrast);

// The three colours the popups take from a skin.
struct PopupColors {
    QColor background;
    QColor text;
    QColor highlight;
};
// The skin's list_back, list_fore and volume_fore; each missing or empty one takes
// fallback's.
PopupColors PopupColorsFor(const SkinFolder& skin, const PopupColors& fallback);
// The plain look's colours (the application's default palette).
PopupColors DefaultPopupColors();

// A whole palette from the three colours: windows, fields and buttons in the
// background (buttons and fields a little towards the text), text on all of them and
// the highlighted entry's text readable at kReadableContrast, frame shades derived
// from the background, disabled text halfway to the background.
QPalette PopupPalette(const PopupColors& colors);

// Installed once on the application: every QMenu and QDialog window gets the current
// popup palette when it is polished; apply() changes it for those shown from now on
// and for those that exist already. Colours a window set on itself before it was
// first polished (the About box's own background) stay, whatever the skin.
class SkinPopupPalette : public QObject {
    Q_OBJECT
public:
    // The one object for the application (created on first use, owned by qApp).
    static SkinPopupPalette& instance();
    void apply(const PopupColors& colors);
    void applySkin(const SkinFolder& skin);
    const std::optional<QPalette>& palette() const { return palette_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SkinPopupPalette(QObject* parent);
    std::optional<QPalette> palette_;
};

// Whether widget w is a window that takes the popup palette (a menu or a dialog).
bool TakesPopupPalette(const QWidget* w);
