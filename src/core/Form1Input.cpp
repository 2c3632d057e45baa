// The main window's input, handed to the player: the transport dispatcher, the time
// display, the position bar and its thumb, the volume bars and the mute icon; and the
// volume bars painted from the level the player announces.

#include "core/Form1.h"

#include "core/Player.h"
#include "core/PositionBar.h"
#include "core/VolumeLevels.h"
#include "playlist/Form2.h"
#include "platform/OutputVolumeStore.h"
#include "skin/SkinColor.h"
#include "skin/SkinButton.h"
#include "skin/SkinLabel.h"
#include "skin/SkinnedWidget.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>

void Form1::TempPic_Click() {
    // "5" and any other code do nothing.
    if (const auto code = Player::TransportFromCode(TempPic_->tag)) player_.TempPic_Click(*code);
}

void Form1::Label3_Click() { player_.Label3_Click(); }

void Form1::BackProgress_MouseUp(Qt::MouseButton button, int x) {
    if (button != Qt::LeftButton) return;
    const int left = ThumbLeftForClick(x, Image17_->width(), player_.BarRange());
    Image17_->moveF(QPointF(left, Image17_->geometryF().top()));
    player_.seekToThumb(left);
}

void Form1::Image17_MouseDown() {
    const double left = player_.holdThumb(Image17_->geometryF().left());
    Image17_->moveF(QPointF(left, Image17_->geometryF().top()));
}

void Form1::Image17_MouseMove(int xInThumb) {
    player_.dragThumb(xInThumb + static_cast<int>(Image17_->geometryF().left()));
}

void Form1::Image17_MouseUp() { player_.releaseThumb(); }

void Form1::ClearHover() {
    TempPic_->hide();
    const qreal left = Image17_->geometryF().left();
    if (left < 0 || left > player_.BarRange()) player_.setTimer2Interval(1000);
}

void Form1::showVolume(uint32_t level) {
    const int lit = LitBarCount(level, label5Count_);
    const QColor fore = SkinColorToQColor(VolumeForeColor_), back = SkinColorToQColor(VolumeBackColor_);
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

void Form1::addKeyActions() {
    // Window shortcuts come before the focused control: Space is a key of the player,
    // not a press of whichever skinned button holds the focus.
    for (int i = int(KeyCommand::PauseResume); i <= int(KeyCommand::SaveList); ++i) {
        const auto command = KeyCommand(i);
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(KeyOf(command)));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, command] { runKeyCommand(command); });
        addAction(action);
    }
}

// The keys the shortcuts do not take (Shift held, the keypad, a Greek keyboard) reach
// the window itself.
void Form1::keyPressEvent(QKeyEvent* event) {
    if (const auto command = KeyCommandFor(event->key(), event->modifiers())) {
        runKeyCommand(*command);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form1::runKeyCommand(KeyCommand command) {
    using T = Player::Transport;
    switch (command) {
    case KeyCommand::PauseResume: player_.TempPic_Click(player_.isPlaying() ? T::Pause : T::Play); break;
    case KeyCommand::Play: player_.TempPic_Click(T::Play); break;
    case KeyCommand::Pause: player_.TempPic_Click(T::Pause); break;
    case KeyCommand::Stop: player_.TempPic_Click(T::Stop); break;
    case KeyCommand::Previous: player_.TempPic_Click(T::Previous); break;
    case KeyCommand::Next: player_.TempPic_Click(T::Next); break;
    case KeyCommand::SeekBack: player_.seekBy(-kSeekStepMs); break;
    case KeyCommand::SeekForward: player_.seekBy(kSeekStepMs); break;
    case KeyCommand::VolumeUp: Label5_Click(BarForVolumeStep(player_.GetVolume(), +1, label5Count_)); break;
    case KeyCommand::VolumeDown: Label5_Click(BarForVolumeStep(player_.GetVolume(), -1, label5Count_)); break;
    case KeyCommand::Mute: Image1_Click(); break;
    case KeyCommand::AddFiles:
    case KeyCommand::OpenList:
    case KeyCommand::SaveList: {
        ensureChildWindows();
        Form2* list = form2();
        if (!list) break;
        list->ResetButtonGroups(true);
        if (command == KeyCommand::AddFiles) list->AddFiles();
        else if (command == KeyCommand::OpenList) list->OpenListFile();
        else list->SaveListAs();
        break;
    }
    }
}
