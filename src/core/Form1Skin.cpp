// The skin load and the main window's part of it, and the painting of its skinned
// buttons: LOAD_SKIN, applySkin, Set_SKIN_Pictures and ShowButtonHover.

#include "core/Form1.h"

#include "core/Form1Layout.h"
#include "core/Player.h"
#include "playlist/Form2.h"
#include "shell/Form5.h"
#include "skin/Skin.h"
#include "skin/SkinButton.h"
#include "skin/SkinCaption.h"
#include "skin/SkinColor.h"
#include "skin/SkinFolder.h"
#include "skin/SkinLabel.h"
#include "skin/SkinRegions.h"
#include "skin/SkinnedWidget.h"
#include "video/Form6.h"

#include <QAction>
#include <QListView>

using namespace form1;

namespace {
// A newly read picture replaces the holder's; a missing one leaves it.
void Replace(QPixmap& holder, const QPixmap& picture) {
    if (!picture.isNull()) holder = picture;
}
}  // namespace

void Form1::LOAD_SKIN(const QString& path) {
    // The program's first load, before its window shows, leaves the playlist window
    // to be built (and skinned) right after the first paint.
    const bool listLater = player_.startListDeferred() && !player_.hasLoaded() && !Form2_;
    if (!listLater) ensureChildWindows();
    else if (!Form6_) ensureVideoWindow();
    // 1: the folder, and everything in it, announced to the windows, which each apply
    // their part (applySkin below, Form2::applySkin, Form6::applySkin); on that first
    // load the list windows' pictures are decoded with the playlist window, after the
    // first paint.
    skin_->LOAD_SKIN(path, listLater ? SkinPictures::MainWindow : SkinPictures::All);
}

void Form1::applySkin(const SkinFolder& skin) {
    const auto picture = [&skin](SkinPicture p) -> const QPixmap& { return skin.picture(p); };
    // 2 is the video window's. 3: the background.
    if (!picture(SkinPicture::Main).isNull()) {
        background_ = picture(SkinPicture::Main);
        update();
    }
    // 4-5: the toggles.
    Replace(Rep_pic_, picture(SkinPicture::Rep));
    Replace(Pl_pic_, picture(SkinPicture::Pl));
    Set_SKIN_Pictures();
    // 6: the thumb.
    if (!picture(SkinPicture::Progress).isNull()) Image17_->setStretchedPicture(picture(SkinPicture::Progress));
    // 7: the button strip and the titlebar.
    Replace(Picture1_, picture(SkinPicture::CButtons));
    Replace(TitlebarPic_, picture(SkinPicture::Titlebar));
    // 8-10, 16-18 for the playlist window: see applyListSkin.
    // 11-12: the volume icons; the icon shown tells the mute state.
    Replace(Image2_[0], picture(SkinPicture::Ico0));
    Replace(Image2_[1], picture(SkinPicture::Ico1));
    Image1_->setStretchedPicture(Image2Tag_.isEmpty() ? Image2_[0] : Image2_[1]);
    // 13-15: the transport buttons, edge to edge at real-valued widths. Every face is
    // cut anew from the new strip: nothing of the last skin's faces stays at the edges.
    const QSizeF strip = stripSize();
    for (int i = 0; i < kTransportButtonCount; ++i) {
        Buttons1_[i]->setGeometryF(TransportButtonRect(strip, i));
        Buttons1_[i]->paintFace(Picture1_, ButtonFaceRegion(strip, i));
    }
    // The overlay keeps the button's bottom two rows free; a shown one is placed and
    // cut again over the button it stands on.
    const int hovered = TempPic_->tag.toInt();
    if (!TempPic_->isHidden() && hovered >= 0 && hovered < kTransportButtonCount) ShowButtonHover(hovered);
    else TempPic_->setGeometryF(HoverOverlayRect(strip, 0));
    // 16: the captions: this window's active, the playlist window's inactive.
    CaptionPic_->setTitlebar(TitlebarPic_);
    paintCaption(true);
    // 17: the colours, in the order of the colour file's keys.
    const auto color = [&skin](SkinColorKey k) { return skin.color(k); };
    const auto text = [&color](auto* label, SkinColorKey k) {
        if (const auto c = color(k)) label->setTextColor(SkinColorToQColor(*c));
    };
    text(Label7_, SkinColorKey::Menu);
    text(Label9_, SkinColorKey::AppTitle);
    text(Label3_, SkinColorKey::Time);
    text(Label10_, SkinColorKey::TrackNo);
    text(Label4_, SkinColorKey::Mp3Inf);
    text(Label1_, SkinColorKey::TrackTitle);
    text(Label201_, SkinColorKey::Album);
    if (const auto c = color(SkinColorKey::ProgressBack)) BackProgress_->setFillColor(SkinColorToQColor(*c));
    if (const auto c = color(SkinColorKey::VolumeBack)) VolumeBackColor_ = *c;
    if (const auto c = color(SkinColorKey::VolumeFore)) VolumeForeColor_ = *c;
    // 19: the volume bars in the new colours.
    player_.ShowVolume();
}

void Form1::Set_SKIN_Pictures() {
    const bool keepPlaying = Form5_ && Form5_->synexeia2->isChecked();
    const bool listShown = Form5_ && Form5_->Show_List_Menu2->isChecked();
    if (!Rep_pic_.isNull()) {
        Buttons2_[1]->setSizeF(ToggleSize(QSizeF(Rep_pic_.size())));
        Buttons2_[1]->paintFace(Rep_pic_, ToggleRegion(QSizeF(Rep_pic_.size()), keepPlaying));
    }
    if (!Pl_pic_.isNull()) {
        Buttons2_[0]->setSizeF(ToggleSize(QSizeF(Pl_pic_.size())));
        Buttons2_[0]->paintFace(Pl_pic_, ToggleRegion(QSizeF(Pl_pic_.size()), listShown));
    }
}

void Form1::ShowButtonHover(int index) {
    if (index < 0 || index >= kTransportButtonCount) return;
    const QSizeF strip = stripSize();
    const QRectF button = Buttons1_[index]->geometryF();
    TempPic_->hide();
    TempPic_->setGeometryF(QRectF(button.left(), button.top(), TransportButtonWidth(strip), button.height() - 2));
    TempPic_->paintFace(Picture1_, HoverOverlaySource(strip, index));
    TempPic_->setToolTip(Buttons1_[index]->toolTip());
    TempPic_->show();
    TempPic_->raise();
    TempPic_->tag = QString::number(index);
}
