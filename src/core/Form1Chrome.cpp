// The main window's chrome: tool tips and fixed texts, the caption bar's hot zones,
// moving, minimising and rolling up, the options label, activation painting and the
// docking of the playlist window.

#include "core/Form1.h"

#include "common/Globals.h"
#include "common/ScreenPlace.h"
#include "core/Form1Layout.h"
#include "core/Player.h"
#include "platform/WindowConfigure.h"
#include "playlist/Form2.h"
#include "shell/Form5.h"
#include "skin/SkinButton.h"
#include "skin/SkinCaption.h"
#include "skin/SkinLabel.h"
#include "skin/SkinRegions.h"
#include "skin/SkinnedWidget.h"
#include "video/Screens.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QWindow>

using namespace form1;

namespace {
struct ToolTip {
    const char* greek;
    const char* english;
};
constexpr ToolTip kButtons1Tips[6] = {
    {"Προηγούμενο", "Previous"}, {"Εκτέλεση", "Play"}, {"Παύση", "Pause"},
    {"Διακοπή", "Stop"},         {"Επόμενο", "Next"},  {"Eject", "Eject"},
};
constexpr ToolTip kListToggleTip{"Δείξε/Κρύψε Λίστα Τραγουδιών", "Show/Hide Playlist"};
constexpr ToolTip kRepeatToggleTip{"Συνέχεια", "Repeat"};
constexpr ToolTip kProgressTip{"Μπάρα προόδου", "Progress Bar"};

QString Tip(const ToolTip& t) { return QString::fromUtf8(g::GreekInterface ? t.greek : t.english); }
}  // namespace

void Form1::SetButtonToolTips() {
    for (int i = 0; i < 6; ++i) Buttons1_[i]->setToolTip(Tip(kButtons1Tips[i]));
    Buttons2_[0]->setToolTip(Tip(kListToggleTip));
    Buttons2_[1]->setToolTip(Tip(kRepeatToggleTip));
    BackProgress_->setToolTip(Tip(kProgressTip));
}

void Form1::SetEnglishCaptions() { Label7_->setText(QStringLiteral("Options")); }

void Form1::CaptionPic_MouseDown(Qt::MouseButton button, int x) {
    if (button != Qt::LeftButton) return;
    switch (CaptionZoneAt(x)) {
    case CaptionZone::Minimise: MinimiseToTaskbar(); break;
    case CaptionZone::RollUp: RollUpOrDown(); break;
    case CaptionZone::Close: player_.Unload(); break;
    case CaptionZone::Move: startMove(); break;
    case CaptionZone::Nothing: break;
    }
}

void Form1::Label9_MouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton) startMove();
}

void Form1::Label7_MouseDown(Qt::MouseButton button) {
    if (button != Qt::LeftButton || !Form5_) return;
    Form5_->as87_3()->popup(mapToGlobal(QPoint(10, 15)));
}

void Form1::MinimiseToTaskbar() {
    hide();
    if (Form2_) Form2_->hide();
    if (Form5_) Form5_->keepReachable();
}

void Form1::RollUpOrDown() {
    if (height() > CaptionPic_->height()) setFixedSize(kWidth, CaptionPic_->height());
    else setFixedSize(kWidth, kHeight);
    DockListWindow();
}

void Form1::DockListWindow() {
    if (Form2_) Form2_->dockUnder(*this);
}

void Form1::startMove() {
    // The window manager's own move loop; the playlist window docks again once the
    // window has come to rest (see moveEvent).
    if (QWindow* w = windowHandle(); w && w->startSystemMove()) {
        systemMoving_ = true;
        return;
    }
    if (Form5_ && Form5_->Show_List_Menu2->isChecked()) DockListWindow();
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The place the window is shown at, held while the window manager maps it.
    placeHold_.shown(pos());
    if (!configureWatch_) {
        configureWatch_ = new platform::ConfigureWatch(this);
        // Queued: the watch sees the notice before Qt has taken the new geometry.
        connect(
            configureWatch_, &platform::ConfigureWatch::configured, this,
            [this](quint64 serial, bool fromManager, QPoint place) {
                // The notices count native pixels; the window's places are its own.
                configureNoticed(ConfigureNotice{serial, fromManager, NativeToLogical(place, ScreenAreasNow())});
            },
            Qt::QueuedConnection);
    }
    configureWatch_->watch(winId());
}

void Form1::configureNoticed(const ConfigureNotice& notice) {
    // The first notice: a window manager that frames the window as it maps it may
    // report the frame's inner offset as the place, so the shown place is asked for
    // once more. Its answer is the window's place from then on, also where it refuses
    // the shown place (one off the screen).
    if (!isVisible()) return;
    if (const auto to = placeHold_.noticed(notice, configureWatch_->noticesSeen(), pos())) move(*to);
}

void Form1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (systemMoving_) moveSettle_.start(150, this);
}

void Form1::timerEvent(QTimerEvent* event) {
    if (event->timerId() != moveSettle_.timerId()) return QWidget::timerEvent(event);
    moveSettle_.stop();
    systemMoving_ = false;
    if (Form5_ && Form5_->Show_List_Menu2->isChecked()) DockListWindow();
}

QSizeF Form1::stripSize() const {
    return Picture1_.isNull() ? QSizeF(kStripDesignSize) : QSizeF(Picture1_.size());
}

void Form1::paintCaption(bool active) {
    CaptionPic_->setActive(active);
}

void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        DockListWindow();
        paintCaption(true);
        if (Form2_) Form2_->setCaptionActive(false);
    } else {
        paintCaption(false);
    }
}
