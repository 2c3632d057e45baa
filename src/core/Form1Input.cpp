// The main window's input, handed to the player: the transport dispatcher, the time
// display, the position bar and its thumb, the volume bars and the mute icon; and the
// volume bars painted from the level the player announces.

#include "core/Form1.h"

#include "common/FormatTime.h"
#include "core/Player.h"
#include "core/PositionBar.h"
#include "core/VolumeLevels.h"
#include "platform/OutputVolumeStore.h"
#include "skin/SkinColor.h"
#include "skin/SkinLabel.h"
#include "skin/SkinnedWidget.h"

void Form1::TempPic_Click() {
    // "5" and any other code do nothing.
    if (const auto code = Player::TransportFromCode(TempPic_->tag)) player_.TempPic_Click(*code);
}

void Form1::Label3_Click() { player_.Label3_Click(); }

void Form1::BackProgress_MouseUp(Qt::MouseButton button, int x) {
    if (button != Qt::LeftButton) return;
    const int left = ThumbLeftForClick(x, Image17_->width(), player_.BarRange);
    Image17_->moveF(QPointF(left, Image17_->geometryF().top()));
    player_.SeekFrom = QString::number(SeekMsForPixel(player_.MsPerPixel, left));
    player_.playFromSeek();
}

void Form1::Image17_MouseDown() {
    player_.setTimer2Interval(0);
    qreal left = Image17_->geometryF().left();
    if (left < 0) left = 0;
    if (left > player_.BarRange) left = player_.BarRange;
    Image17_->moveF(QPointF(left, Image17_->geometryF().top()));
    // A release without any movement plays from where the thumb stands.
    player_.SeekFrom = QString::number(SeekMsForPixel(player_.MsPerPixel, static_cast<int>(left)));
    if (player_.Dragging == 0) player_.Dragging = -1;
}

void Form1::Image17_MouseMove(int xInThumb) {
    const int x = xInThumb + static_cast<int>(Image17_->geometryF().left());
    if (!(x > 0 && x < player_.BarRange && player_.Dragging == -1)) return;
    const int32_t b = SeekMsForPixel(player_.MsPerPixel, x);
    const bool remaining = player_.ShowRemaining == 1;
    const int32_t value = remaining ? player_.TrackLengthMs - b : b;
    const QString text = remaining ? QStringLiteral("-") + FormatTime(value) : FormatTime(value);
    player_.SeekFrom = QString::number(b);
    Image17_->moveF(QPointF(x, Image17_->geometryF().top()));
    Label3_->setText(text);
}

void Form1::Image17_MouseUp() {
    player_.Dragging = 0;
    player_.playFromSeek();
}

void Form1::ClearHover() {
    TempPic_->hide();
    const qreal left = Image17_->geometryF().left();
    if (left < 0 || left > player_.BarRange) player_.setTimer2Interval(1000);
}

void Form1::showVolume(uint32_t level) {
    const int lit = LitBarCount(level, label5Count_);
    const QColor fore = SkinColorToQColor(VolumeForeColor), back = SkinColorToQColor(VolumeBackColor);
    for (int i = label5Count_ - 1; i >= 0; --i) {
        const QColor c = BarIsLit(i, lit, label5Count_) ? fore : back;
        if (Label5_[i]->fillColor() != c) Label5_[i]->setFillColor(c);
    }
}

void Form1::Label5_Click(int i) { player_.SetVolume(QString::number(LevelForBarClick(i, label5Count_))); }

void Form1::Image1_Click() {
    // Muted exactly while a saved level is kept (so muting works without icons too).
    const bool soundOn = Image2Tag_.isEmpty();
    if (soundOn) {
        Image1_->setStretchedPicture(Image2_[1]);
        Image2Tag_ = QString::number(player_.GetVolume());
        player_.SetVolume(QStringLiteral("1"));
    } else {
        Image1_->setStretchedPicture(Image2_[0]);
        player_.SetVolume(Image2Tag_);
        Image2Tag_.clear();
    }
    platform::KeepMuteLevel(Image2Tag_);
}
