// The time display, the position bar with its thumb, and the volume control.

#include "core/Form1.h"

#include "common/FormatTime.h"
#include "common/Globals.h"
#include "core/PositionBar.h"
#include "core/VolumeLevels.h"
#include "media/ModuleMCI.h"
#include "platform/OutputVolumeStore.h"
#include "platform/WaveOut.h"
#include "skin/SkinColor.h"
#include "skin/SkinLabel.h"
#include "skin/SkinnedWidget.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
QString Alias() { return QString::fromLatin1(kTrackAlias); }
}  // namespace

// The drag handlers pair their calls: 0 on press, 1000 on release.
void Form1::setTimer2Interval(int ms) {
    // An interval of 0 stops the tick; any other restarts it.
    if (ms <= 0) Timer2_->stop();
    else Timer2_->start(ms);
}

void Form1::Label3_Click() {
    ShowRemaining = ShowRemaining == 0 ? 1 : 0;
    // Running the tick at once redraws the time in the new mode, but only while a track plays;
    // otherwise the tick returns before the label.
    Timer2_Timer();
}

void Form1::BackProgress_MouseUp(Qt::MouseButton button, int x) {
    if (button != Qt::LeftButton) return;
    const int left = ThumbLeftForClick(x, Image17_->width(), BarRange);
    Image17_->moveF(QPointF(left, Image17_->geometryF().top()));
    // MsPerPixel is the track length over BarRange: 200000 ms across 200 pixels makes each pixel
    // 1000 ms.
    SeekFrom = QString::number(SeekMsForPixel(MsPerPixel, left));
    QString to;
    MCI_Play(Alias(), SeekFrom, to);
    QCoreApplication::processEvents();
    setTimer2Interval(1000);
}

void Form1::Image17_MouseDown() {
    // The tick also moves the thumb, so it must stay stopped while the thumb is held.
    setTimer2Interval(0);
    qreal left = Image17_->geometryF().left();
    if (left < 0) left = 0;
    if (left > BarRange) left = BarRange;
    Image17_->moveF(QPointF(left, Image17_->geometryF().top()));
    // A release without any movement plays from where the thumb stands.
    SeekFrom = QString::number(SeekMsForPixel(MsPerPixel, static_cast<int>(left)));
    // -1 marks the thumb as held; Image17_MouseMove ignores movement in any other state.
    if (Dragging == 0) Dragging = -1;
}

void Form1::Image17_MouseMove(int xInThumb) {
    // The pointer arrives relative to the thumb: at 5 inside a thumb standing at 40, x is 45,
    // which becomes the new left edge.
    const int x = xInThumb + static_cast<int>(Image17_->geometryF().left());
    // Both ends are excluded, so a pointer outside the range leaves the last thumb place and
    // SeekFrom standing.
    if (!(x > 0 && x < BarRange && Dragging == -1)) return;
    const int32_t b = SeekMsForPixel(MsPerPixel, x);
    const int32_t value = ShowRemaining == 1 ? TrackLengthMs - b : b;
    const QString text = ShowRemaining == 1 ? QStringLiteral("-") + FormatTime(value) : FormatTime(value);
    SeekFrom = QString::number(b);
    Image17_->moveF(QPointF(x, Image17_->geometryF().top()));
    Label3_->setText(text);
}

void Form1::Image17_MouseUp() {
    // Cleared before processEvents, so a move delivered there cannot drag the thumb again.
    Dragging = 0;
    QString to;
    MCI_Play(Alias(), SeekFrom, to);
    QCoreApplication::processEvents();
    setTimer2Interval(1000);
}

void Form1::ClearHover() {
    TempPic_->hide();
    const qreal left = Image17_->geometryF().left();
    // A thumb outside the bar gets the tick restarted, which puts it back by position during play.
    if (left < 0 || left > BarRange) setTimer2Interval(1000);
}

uint32_t Form1::GetVolume() const {
    uint32_t value = 0;
    // A failed read gives 0, which callers cannot tell from silence.
    if (platform::waveOutGetVolume(0, &value) != 0) return 0;
    return LeftChannel(value);
}

void Form1::SetVolume(const QString& level) {
    platform::waveOutSetVolume(0, WaveOutValueForLevel(level));
    // The bars are painted from the level read back, not from the one requested.
    ShowVolume();
}

void Form1::ShowVolume() {
    uint32_t value = 0;
    if (platform::waveOutGetVolume(0, &value) != 0) return;   // unreadable: bars as they were
    const int lit = LitBarCount(LeftChannel(value), label5Count_);
    const QColor fore = SkinColorToQColor(VolumeForeColor), back = SkinColorToQColor(VolumeBackColor);
    for (int i = label5Count_ - 1; i >= 0; --i) {
        const QColor c = BarIsLit(i, lit, label5Count_) ? fore : back;
        // Timer2_Timer calls this on every tick, so unchanged bars are skipped.
        if (Label5_[i]->fillColor() != c) Label5_[i]->setFillColor(c);
    }
}

void Form1::Label5_Click(int i) {
    SetVolume(QString::number(LevelForBarClick(i, label5Count_)));
}

void Form1::Image1_Click() {
    // Muted exactly while a saved level is kept (so muting works without icons too).
    const bool soundOn = Image2Tag_.isEmpty();
    if (soundOn) {
        Image1_->setStretchedPicture(Image2_[1]);
        // Read before the level drops to 1, or 1 would be restored later. A level of 0 is saved as
        // "0", which is not empty and still counts as muted.
        Image2Tag_ = QString::number(GetVolume());
        SetVolume(QStringLiteral("1"));
    } else {
        Image1_->setStretchedPicture(Image2_[0]);
        SetVolume(Image2Tag_);
        Image2Tag_.clear();
    }
    // After unmuting, the text handed over is empty.
    platform::KeepMuteLevel(Image2Tag_);
}
