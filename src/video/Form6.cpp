#include "video/Form6.h"

#include "common/ScreenPlace.h"
#include "common/Twips.h"
#include "common/StoredSettings.h"
#include "skin/LayoutFont.h"
#include "skin/SkinCaption.h"
#include "skin/SkinColor.h"
#include "skin/SkinFolder.h"
#include "video/Screens.h"
#include "video/VideoGeometry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QWindow>
#include <cmath>
#include <optional>

namespace {
// These colours keep red in the low byte and blue in the third, so they must go through
// SkinColorToQColor and not straight into a QColor.
constexpr int32_t kFormBack = 0x00C0C0FF;      // &H00C0C0FF&
constexpr int32_t kSurfaceBack = 0x00FF0000;   // &H00FF0000&: blue
constexpr int32_t kLabelFore = 0x00E0E0E0;     // light grey
constexpr int32_t kLabelBack = 0x00800000;     // dark blue
constexpr int32_t kCaptionBack = 0x000000FF;   // &H000000FF&: red


void SetBackColor(QWidget* w, int32_t color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, SkinColorToQColor(color));
    w->setPalette(p);
    // Without this a child widget does not paint its Window colour and the parent shows through.
    w->setAutoFillBackground(true);
}

// The picture behind the surface until a skin supplies list_back.bmp: a quiet dark
// gradient with a faint frame, 300 x 150.
QPixmap BuiltInBackground()
{
    QPixmap picture(300, 150);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, 150);
    gradient.setColorAt(0.0, QColor(0x2b, 0x30, 0x3a));
    gradient.setColorAt(1.0, QColor(0x12, 0x14, 0x19));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(QColor(0x3c, 0x43, 0x50));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so without the
    // -1 the right and bottom edges would fall outside the picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}
}  // namespace

Form6::Form6(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("VIDEO"));
    SetBackColor(this, kFormBack);

    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setScaledContents(true);
    background_ = BuiltInBackground();
    Image1_->setPixmap(background_);

    // Only the surface is a native window. By default the GUI library makes every
    // sibling of a native child native too, and a press on a native caption bar would
    // reach the window's own X window never: the window manager's move would then
    // start from the last place the pointer was seen over that window, and the window
    // would jump to put its corner under the pointer.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    Picture2_ = new QWidget(this);
    Picture2_->setObjectName(QStringLiteral("Picture2"));
    Picture2_->setAttribute(Qt::WA_NativeWindow);
    SetBackColor(Picture2_, kSurfaceBack);

    // Red until a titlebar picture is given.
    Picture1_ = new SkinCaption(SkinCaption::Mode::ActiveAtRight, SkinColorToQColor(kCaptionBack), this,
                                QStringLiteral("Picture1"));
    Picture1_->setActive(true);
    Picture1_->installEventFilter(this);

    Label1_ = new QLabel(QStringLiteral("VIDEO"), Picture1_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setFrameShape(QFrame::Box);
    Label1_->setLineWidth(1);
    Label1_->setIndent(3);
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1_->setFont(LayoutFontInPixels(10));
    {
        QPalette p = Label1_->palette();
        p.setColor(QPalette::Window, SkinColorToQColor(kLabelBack));
        p.setColor(QPalette::WindowText, SkinColorToQColor(kLabelFore));
        Label1_->setPalette(p);
        Label1_->setAutoFillBackground(true);
    }
    Label1_->installEventFilter(this);

    // The design size: a 300 x 150 pixel window until a picture sizes it.
    resize(300, 150);
    layoutControls();
    restorePlace();
}

Form6::~Form6() = default;

QWidget* Form6::Picture2() const
{
    return Picture2_;
}

int32_t Form6::videoWindowId()
{
    // An X11 window id fits 32 bits (29 bits by the protocol).
    return static_cast<int32_t>(Picture2_->winId());
}

void Form6::setBackground(const QPixmap& picture)
{
    if (picture.isNull()) return;
    background_ = picture;
    Image1_->setPixmap(background_);
}

void Form6::setTitlebar(const QPixmap& titlebar)
{
    if (titlebar.isNull()) return;
    Picture1_->setTitlebar(titlebar);
}

QPixmap Form6::background() const
{
    return background_;
}

QPixmap Form6::titlebar() const
{
    return Picture1_->titlebar();
}

void Form6::setCaptionText(const QString& text)
{
    Label1_->setText(text);
}

QString Form6::captionText() const
{
    return Label1_->text();
}

void Form6::sizeToPicture(int cx, int cy)
{
    if (cx < 1 || cy < 1) {
        hide();
        return;
    }
    // Sized before it is shown, so the window does not appear at its old size first.
    resize(VideoWindowSizePixels(cx, cy));
    show();
    raise();
    // This is the class's own step, which repaints the bar and places the controls; it does not
    // ask for the keyboard focus.
    activate();
}

int Form6::topTwips() const
{
    return PixelsToTwips(y());
}

int Form6::leftTwips() const
{
    return PixelsToTwips(x());
}

void Form6::storePlace() const
{
    if (!placeKnown_) return;
    SaveStoredSetting(settings::kVideoTop, QString::number(topTwips()));
    SaveStoredSetting(settings::kVideoLeft, QString::number(leftTwips()));
}

void Form6::restorePlace()
{
    // Neither coordinate stored: the first show places the window (placeOnScreens).
    placeKnown_ = !GetStoredSetting(settings::kVideoTop, QString()).isEmpty() ||
                  !GetStoredSetting(settings::kVideoLeft, QString()).isEmpty();
    // A stored value that is not a number leaves that coordinate at the default place.
    const QString fallback = QString::number(kVideoDefaultPlaceTwips);
    const auto read = [&fallback](const char* key) {
        const QString text = GetStoredSetting(key, fallback);
        return TwipsToPixels(ParseTwips(text).value_or(kVideoDefaultPlaceTwips));
    };
    const int top = read(settings::kVideoTop);
    move(x(), top);
    const int left = read(settings::kVideoLeft);
    move(left, y());
}

void Form6::captionPressed(int x)
{
    if (VideoCaptionActionAt(x, Picture1_->width()) == VideoCaptionAction::Stop)
        emit stopRequested();
    else
        startMove();
}

void Form6::startMove()
{
    // The desktop's own move loop; it ends when the button is released. Without a
    // window manager (offscreen) there is none and nothing moves.
    if (QWindow* window = windowHandle()) window->startSystemMove();
}

void Form6::layoutControls()
{
    const VideoLayout layout = VideoLayoutFor(size());
    Picture1_->setGeometry(layout.caption);
    Label1_->setGeometry(layout.label);
    Picture2_->setGeometry(layout.surface);
    Image1_->setGeometry(layout.image);
}

void Form6::activate()
{
    Picture1_->update();
    layoutControls();
}

void Form6::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void Form6::changeEvent(QEvent* event)
{
    // The event comes both when the window gains and when it loses activation; only the gain runs
    // the step.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) activate();
    QWidget::changeEvent(event);
}

void Form6::showEvent(QShowEvent* event)
{
    // Placed before the window is mapped; a window the desktop gives back (restored
    // from minimised) stays where it was.
    if (!event->spontaneous()) placeOnScreens();
    QWidget::showEvent(event);
}

void Form6::placeOnScreens()
{
    const std::vector<QRect> screens = ScreenRectsNow();
    if (!placeKnown_ && mainWindowArea_) {
        const auto [mainWindow, lowest] = mainWindowArea_();
        move(PlaceBesideMainWindow(mainWindow, lowest, size(), screens));
    } else {
        move(PlaceOnScreens(geometry(), screens));
    }
    placeKnown_ = true;
}

void Form6::closeEvent(QCloseEvent* event)
{
    storePlace();
    event->accept();
}

bool Form6::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == Picture1_ || watched == Label1_)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons are not consumed and go on to the widget that was pressed.
        if (mouse->button() != Qt::LeftButton) return false;
        // A press on the label always moves the window: its x (scaled down by the
        // twip ratio) never reaches the stop zone.
        const int x = static_cast<int>(mouse->position().x());
        // On a 300-pixel bar the label is 285 wide, so its last x, 284, becomes 18, while stopping
        // starts at 287.
        captionPressed(watched == Label1_ ? x / kTwipsPerPixel : x);
        // Consumed here: a label press passed on would reach its parent Picture1 and run through
        // this filter a second time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form6::applySkin(const SkinFolder& skin) {
    // Both setters ignore a null picture, so no check is needed here.
    setBackground(skin.picture(SkinPicture::ListBack));
    setTitlebar(skin.picture(SkinPicture::Titlebar));
}
