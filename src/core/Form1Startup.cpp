// The windows' side of the player's start-up and exit (PlayerWindows): the steps that
// the player's Form_Load and Unload hand to the main window, in their order there.

#include "core/Form1.h"

#include "common/AppPath.h"
#include "common/Globals.h"
#include "common/ScreenPlace.h"
#include "common/StoredSettings.h"
#include "core/Form1Layout.h"
#include "core/Player.h"
#include "core/PositionBar.h"
#include "core/VolumeLevels.h"
#include "core/WindowWiring.h"
#include "platform/OutputVolumeStore.h"
#include "platform/WindowConfigure.h"
#include "platform/X11Window.h"
#include "playlist/Form2.h"
#include "shell/Form5.h"
#include "skin/LayoutFont.h"
#include "skin/SkinButton.h"
#include "skin/SkinCaption.h"
#include "skin/SkinFolder.h"
#include "skin/SkinLabel.h"
#include "skin/SkinnedWidget.h"
#include "video/Form6.h"
#include "video/Screens.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <cmath>

using namespace form1;

void Form1::showApplicationTitle() {
    setWindowTitle(QString::fromLatin1(kAppTitle));
    // The icon waits for the window's first paint when the program defers that work.
    if (!player_.startListDeferred()) loadLook();
}

void Form1::showLanguage() {
    SetButtonToolTips();
    if (!g::GreekInterface) SetEnglishCaptions();
}

void Form1::placeMainWindow(std::optional<int> leftTwips, std::optional<int> topTwips) {
    const QPoint stored(leftTwips ? int(std::lround(*leftTwips / double(kTwipsPerPixel))) : x(),
                        topTwips ? int(std::lround(*topTwips / double(kTwipsPerPixel))) : y());
    // A stored place off every screen there is now (a screen unplugged, a smaller one)
    // comes wholly onto one.
    move(PlaceOnScreens(QRect(stored, QSize(kWidth, kHeight)), ScreenRectsNow()));
}

void Form1::createMenuWindow() {
    if (Form5_) return;
    Form5_ = new Form5();
    Form5_->setWindowIcon(Image5_);
    WireMenuWindow(player_, *this, *Form5_);
}

void Form1::toggleTrayOption() {
    if (!Form5_) return;
    // The tray icon shows the program's icon from its first moment.
    loadLook();
    Form5_->setWindowIcon(Image5_);
    Form5_->eikoll->trigger();
}

void Form1::toggleKeepPlaying() {
    if (Form5_) Form5_->synexeia2->trigger();
}

void Form1::hideForHiddenStart(bool) {
    // The tray icon when it can be shown, else the taskbar stand-in.
    if (Form5_) Form5_->keepReachable();
    hide();
}

void Form1::loadStoredSkin() {
    // The volume and mute state as the last run left them, before the skin shows them.
    Image2Tag_ = platform::RestoreOutputVolume(QString::fromLatin1(settings::kVendor));
    // 17-18 (the pointer comes with the icon)
    if (player_.startsHidden()) loadLook();
    if (!Form5_) return;
    Form5_->setWindowTitle(windowTitle());
    // 19-21
    Form5_->GetSkin();
    const QString fallback = AppPath() + QStringLiteral("/skin/default");
    int entry = Form5_->findSkinEntry(g::SkinName);
    // A first start (no skin stored yet) uses the default skin through its entry, so
    // the skin in use is the one checked. A stored skin that is gone loads the default
    // unchecked and keeps the stored name.
    if (entry < 0 && g::SkinName.isEmpty()) entry = Form5_->findSkinEntry(fallback);
    if (entry >= 0) Form5_->skin1_Click(entry);
    else LOAD_SKIN(fallback);
}

void Form1::InitMainWindow() {
    // 1: the application title, centred in the caption bar.
    Label9_->setText(QString::fromLatin1(kAppTitle));
    Label9_->adjustSize();
    Label9_->move((CaptionPic_->width() - Label9_->width()) / 2, kLabel9Top);
    // 2: the bar, the thumb and the window size.
    Image17_->setGeometryF(QRectF(Image17_->geometryF().left(), kBarFrame, kThumbWidth, BackProgress_->height() - 4));
    setFixedSize(kWidth, kHeight);
    const int barWidth = PositionBarWidth(kBackProgress.left());
    BackProgress_->setSizeF(QSizeF(barWidth, BackProgress_->height()));
    player_.setBarRange(static_cast<int16_t>(PositionBarRange(barWidth, Image17_->width())));
    // 3
    Label10_->setFont(LayoutFont(14, true));
    Label3_->setFont(LayoutFont(14, true));
    // 4: the bar's pointer comes with the icon (loadLook).
    // 5
    Label3_->setText(QStringLiteral("00:00"));
    Label1_->clear();
    Label4_->clear();
    Label201_->clear();
    // 6-7, the store and the start list, are the player's.
    // 8: the volume bars, each one left of, one shorter than and one lower than the last.
    for (int i = label5Count_; i < kVolumeBarCount; ++i) {
        const QRectF prev = Label5_[i - 1]->geometryF();
        auto* bar = new SkinButton(this, QStringLiteral("Label5_%1").arg(i));
        bar->setFillColor(Label5_[0]->fillColor());
        bar->setGeometryF(QRectF(prev.left() - 3, prev.top() + 1, prev.width(), prev.height() - 1));
        bar->show();
        connect(bar, &SkinButton::clicked, this, [this, i] { Label5_Click(i); });
        Label5_[i] = bar;
        label5Count_ = i + 1;
    }
    const QRectF leftmost = Label5_[label5Count_ - 1]->geometryF();
    Image1_->moveF(QPointF(leftmost.left() - Image1_->width(), Label5_[0]->geometryF().top() - 2));
    Image1_->setStretchedPicture(Image2_[0]);
}

void Form1::toggleListShown() {
    if (!Form5_) return;
    Form5_->Show_List_Menu2->trigger();
    // The playlist window docked under a window low on the screen may run off it: the
    // two then come onto the screen together.
    if (Form5_->Show_List_Menu2->isChecked() && Form2_ && Form2_->isVisible()) {
        const std::vector<QRect> screens = ScreenRectsNow();
        if (!ReachableOnScreens(Form2_->geometry(), screens)) {
            move(FitOnScreens(geometry().united(Form2_->geometry()), screens));
            // Already shown: the window manager is to take this place, not the first.
            if (isVisible()) placeHold_.shown(pos());
            DockListWindow();
        }
    }
}

void Form1::enableMainWindow() { setEnabled(true); }

void Form1::prepareStartList() {
    loadLook();
    ensureChildWindows();
}

int32_t Form1::videoSurface() {
    ensureChildWindows();
    return Form6_->videoWindowId();
}

bool Form1::titleFits(const QString& text) const {
    // The hidden measuring label "test" has Label1's font and sizes itself to the text.
    return QFontMetrics(Label1_->font()).horizontalAdvance(text) <= Label1_->width();
}

bool Form1::trayOption() const { return Form5_ && Form5_->eikoll->isChecked(); }

QPoint Form1::mainWindowPlaceTwips() const {
    QPoint place = pos();
    // Until the window manager has answered, the window may stand elsewhere than the
    // place asked for: the X server knows where, in native pixels (the stored place is
    // in this window's own).
    if (isVisible() && !placeHold_.settled() && configureWatch_ && configureWatch_->onX11())
        if (const auto native = platform::ScreenPlaceOf(winId())) place = NativeToLogical(*native, ScreenAreasNow());
    return QPoint(place.x() * kTwipsPerPixel, place.y() * kTwipsPerPixel);
}

std::optional<QString> Form1::checkedSkin() const {
    if (!Form5_) return std::nullopt;
    return Form5_->checkedSkinTag();
}

void Form1::saveWindowState() {
    if (Form2_) Form2_->saveStoredHeight();
}

void Form1::closeWindows() {
    // 8: the other windows, in order (dialogs still open close after the menu window).
    // They go once control is back in the event loop: the exit may come from one of
    // their own menus or signals.
    const QWidgetList others = QApplication::topLevelWidgets();
    for (QWidget* w : {static_cast<QWidget*>(Form2_), static_cast<QWidget*>(Form5_), static_cast<QWidget*>(Form6_)}) {
        if (!w) continue;
        if (w != Form5_) w->close();
        else w->hide();
        w->deleteLater();
        closing_.emplace_back(w);
    }
    for (QWidget* w : others)
        if (w != this && w != Form2_ && w != Form5_ && w != Form6_ && w->isVisible()) w->close();
    Form2_ = nullptr;
    Form5_ = nullptr;
    Form6_ = nullptr;
    hide();
}
