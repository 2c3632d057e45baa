/*
 * Turns three skin colours into a full Qt palette with readable text and puts it on menu and
 * dialog windows. The colour arithmetic feeds PopupPalette, which derives the roles, and the
 * filter object keeps the latest result in palette_. Existing windows get it from apply(), later
 * ones from their Polish event; both routes end in PutOn, which lets a window's own colours win.
 * Until the first apply() the filter changes nothing.
 */
#include "skin/SkinPalette.h"

#include "skin/SkinColor.h"
#include "skin/SkinFolder.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace {
double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Share 0 gives from and 1 gives to; alpha is dropped. Black to white at 0.12 is 30.6 a channel,
// rounded to 31.
QColor Mix(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}
}  // namespace

double RelativeLuminance(const QColor& color)
{
    const QColor c = color.toRgb();
    return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The larger luminance goes on top, so the argument order does not matter, and the 0.05 keeps
    // black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& back, const QColor& wanted, double minRatio)
{
    const QColor w = wanted.toRgb();
    if (ContrastRatio(back, w) >= minRatio) return w;
    // Towards whichever end lies further from the background.
    const QColor end = ContrastRatio(back, Qt::black) >= ContrastRatio(back, Qt::white) ? QColor(Qt::black)
                                                                                         : QColor(Qt::white);
    // The first 5% step that passes wins. Grey 153 on white starts at about 2.8; four steps give
    // 122, about 4.3, and the fifth gives 115, about 4.7, which is returned.
    for (int step = 1; step <= 20; ++step) {
        const QColor c = Mix(w, end, step / 20.0);
        if (ContrastRatio(back, c) >= minRatio) return c;
    }
    // Reached only for a minRatio above about 4.58, which the better of black and white gives even
    // on the least favourable background.
    return end;
}

PopupColors DefaultPopupColors()
{
    const QPalette p = QApplication::palette();
    return {p.color(QPalette::Window), p.color(QPalette::WindowText), p.color(QPalette::Highlight)};
}

PopupColors PopupColorsFor(const SkinFolder& skin, const PopupColors& fallback)
{
    const auto pick = [&skin](SkinColorKey key, const QColor& otherwise) {
        const auto value = skin.color(key);
        // Presence is tested, not the value: a stored 0 is a colour of the skin and does not fall
        // back.
        return value ? SkinColorToQColor(*value) : otherwise;
    };
    return {pick(SkinColorKey::ListBack, fallback.background), pick(SkinColorKey::ListFore, fallback.text),
            pick(SkinColorKey::VolumeFore, fallback.highlight)};
}

QPalette PopupPalette(const PopupColors& colors)
{
    const QColor back = colors.background.toRgb();
    const QColor text = ReadableOn(back, colors.text);
    // Buttons and fields stand a little apart from the window, towards the text.
    const QColor button = Mix(back, text, 0.12);
    const QColor field = Mix(back, text, 0.05);
    const QColor highlight = colors.highlight.toRgb();
    // The highlighted entry's text: the background colour when it reads on the
    // highlight, else the text colour, else whatever reads.
    QColor onHighlight = ContrastRatio(highlight, back) >= ContrastRatio(highlight, text) ? back : text;
    // The better of the two can still be too weak, as with a highlight midway between background
    // and text.
    onHighlight = ReadableOn(highlight, onHighlight);
    const bool dark = RelativeLuminance(back) < 0.5;

    QPalette p;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, back);
        p.setColor(group, QPalette::Base, field);
        p.setColor(group, QPalette::AlternateBase, Mix(field, text, 0.05));
        p.setColor(group, QPalette::Button, button);
        p.setColor(group, QPalette::ToolTipBase, button);
        p.setColor(group, QPalette::Highlight, highlight);
        p.setColor(group, QPalette::Light, dark ? Mix(back, Qt::white, 0.25) : Qt::white);
        p.setColor(group, QPalette::Midlight, Mix(back, Qt::white, 0.12));
        p.setColor(group, QPalette::Mid, Mix(back, Qt::black, 0.25));
        p.setColor(group, QPalette::Dark, Mix(back, Qt::black, 0.45));
        p.setColor(group, QPalette::Shadow, Mix(back, Qt::black, 0.7));
        const bool off = group == QPalette::Disabled;
        const QColor shown = off ? Mix(text, back, 0.5) : text;
        p.setColor(group, QPalette::WindowText, shown);
        // The text was made readable on back; the field lies nearer to the text, so the contrast
        // is checked again. Disabled text skips this and stays dim.
        p.setColor(group, QPalette::Text, off ? shown : ReadableOn(field, text));
        p.setColor(group, QPalette::ButtonText, off ? shown : ReadableOn(button, text));
        p.setColor(group, QPalette::ToolTipText, off ? shown : ReadableOn(button, text));
        p.setColor(group, QPalette::BrightText, onHighlight);
        p.setColor(group, QPalette::HighlightedText, off ? Mix(onHighlight, highlight, 0.5) : onHighlight);
        p.setColor(group, QPalette::PlaceholderText, Mix(text, field, 0.4));
        p.setColor(group, QPalette::Link, ReadableOn(back, highlight));
        p.setColor(group, QPalette::LinkVisited, ReadableOn(back, highlight));
    }
    return p;
}

bool TakesPopupPalette(const QWidget* w)
{
    return w && w->isWindow() && (qobject_cast<const QMenu*>(w) || qobject_cast<const QDialog*>(w));
}

SkinPopupPalette::SkinPopupPalette(QObject* parent) : QObject(parent)
{
    if (parent) parent->installEventFilter(this);
}

SkinPopupPalette& SkinPopupPalette::instance()
{
    // Owned by the application object, so it goes with it (tests make several).
    static QPointer<SkinPopupPalette> one;
    // The pointer turns null when the application object deletes its child, so the next
    // application gets a new filter, without a palette until apply() runs.
    if (!one) one = new SkinPopupPalette(QCoreApplication::instance());
    return *one;
}

namespace {
// The colours a window set for itself before it first took the skin's (the About box's
// own blue) stay its own: kept beside it, laid over each skin's palette.
const char* const kOwnPalette = "tindrelOwnPalette";

void PutOn(QWidget* w, const QPalette& skin)
{
    QVariant own = w->property(kOwnPalette);
    // Captured once only: after the first setPalette below, the window's palette holds skin
    // colours, and a second capture would keep the old skin's as the window's own. An empty
    // palette is stored too, to mark the window as done.
    if (!own.isValid()) {
        // Only a palette set on the window itself, not the one its class is given.
        QPalette set;
        if (w->testAttribute(Qt::WA_SetPalette)) set = w->palette();
        else set.setResolveMask(0);
        own = QVariant::fromValue(set);
        w->setProperty(kOwnPalette, own);
    }
    const QPalette set = own.value<QPalette>();
    QPalette merged = skin;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            if (role != QPalette::NoRole && set.isBrushSet(group, role)) merged.setBrush(group, role, set.brush(group, role));
        }
    w->setPalette(merged);
}
}  // namespace

void SkinPopupPalette::apply(const PopupColors& colors)
{
    // Stored before the loop, so windows polished later get the same palette. Those already
    // polished need the loop, since the filter acts only on Polish.
    palette_ = PopupPalette(colors);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (TakesPopupPalette(w)) PutOn(w, *palette_);
}

void SkinPopupPalette::applySkin(const SkinFolder& skin)
{
    apply(PopupColorsFor(skin, DefaultPopupColors()));
}

bool SkinPopupPalette::eventFilter(QObject* watched, QEvent* event)
{
    // As the application's filter this sees events of every object, so the widget check must come
    // before the cast. The event is passed on, not consumed.
    if (event->type() == QEvent::Polish && palette_ && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (TakesPopupPalette(w)) PutOn(w, *palette_);
    }
    return QObject::eventFilter(watched, event);
}
