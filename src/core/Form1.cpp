#include "core/Form1.h"

#include "core/Form1Layout.h"
#include "core/Player.h"
#include "core/WindowWiring.h"
#include "platform/X11Window.h"
#include "playlist/Form2.h"
#include "shell/Form5.h"
#include "skin/LayoutFont.h"
#include "skin/Skin.h"
#include "skin/SkinButton.h"
#include "skin/SkinCaption.h"
#include "skin/SkinFolder.h"
#include "skin/SkinLabel.h"
#include "skin/SkinPalette.h"
#include "skin/SkinnedWidget.h"
#include "video/Form6.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileSystemWatcher>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

using namespace form1;

// The program's icon and pointer pictures, compiled into this library.
static void InitResources() { Q_INIT_RESOURCE(resources); }

Form1::Form1(Player& player, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), player_(player) {
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kWidth, kHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    setMouseTracking(true);
    InitResources();
    skin_ = new Skin(this);
    connect(skin_, &Skin::skinChanged, this, &Form1::applySkin);
    // The menus, message boxes and dialogs follow the skin's colours too.
    connect(skin_, &Skin::skinChanged, this, [](const SkinFolder& skin) { SkinPopupPalette::instance().applySkin(skin); });
    buildControls();
    connectControls();
    addKeyActions();
    WireMainWindow(player_, *this);
    setEnabled(false);   // enabled as the last start-up step
}

Form1::~Form1() {
    // The video window's surface must outlive the device drawing into it.
    if (!player_.isUnloaded()) player_.QueryUnload();
    delete Form2_;
    delete Form5_;
    delete Form6_;
    for (const QPointer<QWidget>& w : closing_) delete w.data();
}

void Form1::buildControls() {
    CaptionPic_ = new SkinCaption(SkinCaption::Mode::Halves, QColor(0x80, 0x80, 0x80), this, QStringLiteral("CaptionPic"));
    CaptionPic_->setGeometryF(QRectF(0, 0, kWidth, kCaptionHeight));

    const auto label = [this](QWidget* parent, const QString& name, const QRect& place, const QFont& font) {
        auto* l = new SkinLabel(parent, name);
        l->setFont(font);
        l->setGeometry(place);
        return l;
    };
    // The texts one presses or clicks: transparent buttons that draw only their text.
    const auto textButton = [](QWidget* parent, const QString& name, const QRect& place, const QFont& font,
                               Qt::Alignment alignment) {
        auto* b = new SkinButton(parent, name);
        b->setTransparent(true);
        b->setTextColor(Qt::black);
        b->setFont(font);
        b->setAlignment(alignment);
        b->setGeometry(place);
        return b;
    };
    Label7_ = textButton(CaptionPic_, QStringLiteral("Label7"), kLabel7, LayoutFont(6.75), Qt::AlignLeft | Qt::AlignTop);
    Label7_->setText(QStringLiteral("Επιλογές"));
    Label9_ = textButton(CaptionPic_, QStringLiteral("Label9"), QRect(0, kLabel9Top, 10, 13), LayoutFont(6.75),
                         Qt::AlignLeft | Qt::AlignTop);
    Label9_->setFocusPolicy(Qt::NoFocus);   // a press moves the window: nothing for a key to do
    Label10_ = label(this, QStringLiteral("Label10"), kLabel10, LayoutFont(14, true));
    Label10_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3_ = textButton(this, QStringLiteral("Label3"), kLabel3, LayoutFont(14, true), Qt::AlignHCenter | Qt::AlignTop);
    Label3_->setText(QStringLiteral("00:00"));
    Label1_ = label(this, QStringLiteral("Label1"), kLabel1, LayoutFont(9.75));
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label201_ = label(this, QStringLiteral("Label201"), kLabel201, LayoutFont(8.25));
    Label201_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4_ = label(this, QStringLiteral("Label4"), kLabel4, LayoutFont(6.75));
    Label4_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Buttons2_[0] = new SkinButton(this, QStringLiteral("Buttons2_0"));
    Buttons2_[0]->setGeometryF(QRectF(kButtons2_0, QSizeF(20, 20)));
    Buttons2_[1] = new SkinButton(this, QStringLiteral("Buttons2_1"));
    Buttons2_[1]->setGeometryF(QRectF(kButtons2_1, QSizeF(20, 20)));

    BackProgress_ = new SkinnedWidget(this, QStringLiteral("BackProgress"));
    BackProgress_->setFillColor(Qt::black);
    BackProgress_->setGeometryF(QRectF(kBackProgress));
    Image17_ = new SkinnedWidget(BackProgress_, QStringLiteral("Image17"));
    Image17_->setGeometryF(QRectF(0, kBarFrame, kThumbWidth, kBackProgress.height() - 4));

    for (int i = 0; i < 6; ++i) {
        Buttons1_[i] = new SkinnedWidget(this, QStringLiteral("Buttons1_%1").arg(i));
        Buttons1_[i]->setGeometryF(QRectF(16 + i * 30, 116, 30, 25));
    }
    Buttons1_[5]->hide();
    TempPic_ = new SkinButton(this, QStringLiteral("TempPic"));
    TempPic_->setFocusPolicy(Qt::NoFocus);   // shown only under the pointer
    TempPic_->setGeometryF(QRectF(16, 116, 30, 23));
    TempPic_->hide();

    Image1_ = new SkinButton(this, QStringLiteral("Image1"));
    Image1_->setFillColor(QColor(0xC0, 0xC0, 0xC0));
    Image1_->setGeometryF(QRectF(kImage1));
    Image1_->setTransparent(true);

    Label5_[0] = new SkinButton(this, QStringLiteral("Label5_0"));
    Label5_[0]->setFillColor(QColor(0, 0, 0));
    Label5_[0]->setGeometryF(QRectF(kLabel5_0));
}

namespace {

// One of the program's own pictures, read as the PNG it is. A reader left to detect
// the format asks every image format plugin about the file first, and loads the JPEG
// and GIF ones (and libjpeg) to do so: 2 ms or more, while the start list waits.
QPixmap ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

void Form1::loadLook() {
    // The icon and the pointer picture (decoded once).
    if (lookLoaded_) return;
    lookLoaded_ = true;
    Image5_ = QIcon(ReadPng(QStringLiteral(":/tindrel/tindrel.png")));
    pointer_ = ReadPng(QStringLiteral(":/tindrel/time-pointer.png"));
    setWindowIcon(Image5_);
    QApplication::setWindowIcon(Image5_);   // the other windows and the tray take it too
    if (!pointer_.isNull()) {
        Label3_->setCursor(QCursor(pointer_, 0, 0));
        BackProgress_->setCursor(QCursor(pointer_, 0, 0));
    }
}

void Form1::connectControls() {
    for (int i = 0; i < 6; ++i)
        connect(Buttons1_[i], &SkinnedWidget::moved, this, [this, i] { ShowButtonHover(static_cast<int16_t>(i)); });
    connect(TempPic_, &SkinButton::clicked, this, &Form1::TempPic_Click);
    connect(BackProgress_, &SkinnedWidget::released, this,
            [this](Qt::MouseButton b, QPoint pos) { BackProgress_MouseUp(b, pos.x()); });
    connect(Image17_, &SkinnedWidget::pressed, this, [this] { Image17_MouseDown(); });
    connect(Image17_, &SkinnedWidget::moved, this, [this](Qt::MouseButtons buttons, QPoint pos) {
        if (buttons != Qt::NoButton) Image17_MouseMove(pos.x());
    });
    connect(Image17_, &SkinnedWidget::released, this, [this] { Image17_MouseUp(); });
    connect(Label3_, &SkinButton::clicked, this, &Form1::Label3_Click);
    connect(Image1_, &SkinButton::clicked, this, &Form1::Image1_Click);
    connect(Label5_[0], &SkinButton::clicked, this, [this] { Label5_Click(0); });
    connect(CaptionPic_, &SkinCaption::pressed, this,
            [this](Qt::MouseButton b, QPoint pos) { CaptionPic_MouseDown(b, pos.x()); });
    // A button's pressed() is the left button's (or Space's); other buttons' presses
    // fall through to the caption bar, which ignores them.
    connect(Label7_, &SkinButton::pressed, this, [this] { Label7_MouseDown(Qt::LeftButton); });
    connect(Label9_, &SkinButton::pressed, this, [this] { Label9_MouseDown(Qt::LeftButton); });
}

SkinButton* Form1::Buttons2(int i) const { return i >= 0 && i < 2 ? Buttons2_[i] : nullptr; }
SkinnedWidget* Form1::Buttons1(int i) const { return i >= 0 && i < 6 ? Buttons1_[i] : nullptr; }
SkinButton* Form1::Label5(int i) const { return i >= 0 && i < label5Count_ ? Label5_[i] : nullptr; }
int Form1::Label5Count() const { return label5Count_; }

void Form1::ensureChildWindows() {
    if (!Form2_) {
        Form2_ = new Form2(player_.store(), player_.adder());
        Form2_->setWindowIcon(Image5_);
        WirePlaylistWindow(player_, *this, *Form2_);
        Form2_->restoreStoredHeight();
        connect(skin_, &Skin::skinChanged, Form2_, &Form2::applySkin);
        // A skin loaded before this window existed (the program's first load).
        if (skin_->listWindowPicturesPending()) {
            skin_->completeListWindowPictures();
            ensureVideoWindow();
            Form6_->setBackground(skin_->current().picture(SkinPicture::ListBack));
            Form2_->applySkin(skin_->current());
        }
    }
    ensureVideoWindow();
}

void Form1::ensureVideoWindow() {
    if (Form6_) return;
    Form6_ = new Form6();
    Form6_->setWindowIcon(Image5_);
    WireVideoWindow(player_, *this, *Form6_);
    connect(skin_, &Skin::skinChanged, Form6_, &Form6::applySkin);
}

void Form1::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // One rectangle of the region at a time: the region left between the opaque
    // controls is many rectangles, and a picture drawn through such a clip takes the
    // raster engine's span path (half a millisecond for this window the first time);
    // through a one-rectangle clip it is a plain copy.
    for (const QRect& part : event->region()) {
        p.setClipRect(part);
        p.fillRect(part, palette().color(QPalette::Window));
        if (!background_.isNull()) p.drawPixmap(0, 0, background_);
    }
    if (!paintedOnce_) {
        paintedOnce_ = true;
        // The start list's load is long: it begins once the X server has the frame
        // just flushed, so putting that frame on the screen does not wait behind it.
        if (player_.startListPending())
            QTimer::singleShot(0, &player_, [&player = player_] {
                if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
                    platform::WaitForXServer(x11->connection());
                player.runStartList();
            });
        emit firstPainted();
    }
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    // The window's own background, not a control lying over it.
    if (!childAt(event->position().toPoint())) ClearHover();
    QWidget::mouseMoveEvent(event);
}

void Form1::closeEvent(QCloseEvent* event) {
    // A close from outside (the window manager) is the exit command too.
    if (!player_.isUnloaded()) player_.Unload();
    event->accept();
}
