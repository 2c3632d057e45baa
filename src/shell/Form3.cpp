/*
 * Builds a fixed-size box that shows the program's title, version, author and mail address, and
 * opens a mail link when the address is clicked. The constructor does all the set-up: the helper
 * functions make the coloured frames and labels, then the window is centred and its texts are
 * filled in for the current language. The address is read once into address_, which serves both
 * the label and the link. A click reaches Label3_Click through the event filter on Label3_, and
 * from there goes to g_openUrl, a function pointer shared by all boxes that setUrlOpener can swap.
 */
#include "shell/Form3.h"

#include "common/Globals.h"
#include "common/Twips.h"
#include "common/StoredSettings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#ifndef TINDREL_VERSION_MAJOR
#error "the build gives the program's version (TINDREL_VERSION_MAJOR, TINDREL_VERSION_MINOR)"
#endif

namespace {
constexpr int kWidthTwips = 3900;
constexpr int kHeightTwips = 2880;
// With these widths the button starts at (3900 - 1260) / 2 = 1320 twips from the left.
constexpr int kButtonWidthTwips = 1260;
const QColor kBlue(23, 85, 199);
const QColor kLightGreen(192, 255, 192);
const QColor kLightCyan(192, 255, 255);

// A plain function with the UrlOpener signature, so its address can be the default value of
// g_openUrl.
bool OpenWithDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }
Form3::UrlOpener g_openUrl = &OpenWithDesktop;

// The same colours enabled or not (Frame2 is disabled, its title must not grey out).
void Colour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = w->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, role, colour);
    w->setPalette(p);
}

// The label belongs to its frame, which deletes it, and place is counted from the frame's own
// corner, not the window's.
QLabel* AddLabel(QWidget* frame, const char* name, const QRect& place, const QColor& colour, bool bold) {
    auto* label = new QLabel(frame);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    Colour(label, QPalette::WindowText, colour);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QGroupBox* AddFrame(QWidget* parent, const char* name, const QRect& place) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(place);
    frame->setFlat(true);
    // Without this the frame would not paint its Window colour itself.
    frame->setAutoFillBackground(true);
    Colour(frame, QPalette::Window, kBlue);
    return frame;
}
}  // namespace

// Returns the opener used until now, so that a caller can put it back later. A null opener selects
// the desktop's one again; g_openUrl is therefore never null and Label3_Click calls it without a
// test.
Form3::UrlOpener Form3::setUrlOpener(UrlOpener opener) {
    const UrlOpener old = g_openUrl;
    g_openUrl = opener ? opener : &OpenWithDesktop;
    return old;
}

Form3::Form3(const QCursor& linkCursor, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // Closing deletes the object, so it must be created with new, and a pointer kept to it is
    // stale after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsRect(0, 0, kWidthTwips, kHeightTwips).size());
    setAutoFillBackground(true);
    Colour(this, QPalette::Window, kBlue);

    QGroupBox* frame2 = AddFrame(this, "Frame2", TwipsRect(120, 40, 3615, 615));
    // Disabling the frame disables lblTitle inside it too; the title stays white because Colour
    // also sets the Disabled group.
    frame2->setEnabled(false);
    lblTitle_ = AddLabel(frame2, "lblTitle", TwipsRect(120, 220, 3255, 360), Qt::white, true);
    lblTitle_->setAlignment(Qt::AlignCenter);

    QGroupBox* frame1 = AddFrame(this, "Frame1", TwipsRect(120, 640, 3615, 1695));
    Label1_ = AddLabel(frame1, "Label1", TwipsRect(240, 360, 2565, 255), kLightGreen, false);
    Label2_ = AddLabel(frame1, "Label2", TwipsRect(240, 600, 2565, 255), kLightGreen, false);
    lblComments_ = AddLabel(frame1, "lblComments", TwipsRect(240, 960, 3375, 225), kLightGreen, true);
    Label3_ = AddLabel(frame1, "Label3", TwipsRect(240, 1200, 3135, 255), kLightCyan, false);
    // A QLabel has no clicked signal, so the dialog watches the label's mouse events in
    // eventFilter.
    Label3_->installEventFilter(this);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName("cmdOK");
    // 6: centred, (width - button width) halved with the fraction dropped.
    cmdOK_->setGeometry(TwipsRect((kWidthTwips - kButtonWidthTwips) / 2, 2460, kButtonWidthTwips, 345));
    cmdOK_->setDefault(true);   // Enter; Esc closes every dialog
    connect(cmdOK_, &QPushButton::clicked, this, &QWidget::close);

    // 1: the main window's pointer over the address.
    Label3_->setCursor(linkCursor);
    // 3: centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The screen's own origin is added because the primary screen need not start at 0. On a
        // screen 1920 wide starting at 0, a window 260 wide goes to 960 - 130 = 830.
        const QRect s = screen->geometry();
        move(s.x() + s.width() / 2 - width() / 2, s.y() + s.height() / 2 - height() / 2);
    }
    // 4: the main window's icon is the application's.
    setWindowIcon(QApplication::windowIcon());
    // 5: the texts.
    const QString title = QString::fromLatin1(kAppTitle);
    // The parts are joined without padding: major 2 and minor 5 give "2.5".
    const QString version = QString::number(TINDREL_VERSION_MAJOR) + QLatin1Char('.') + QString::number(TINDREL_VERSION_MINOR);
    address_ = GetStoredSetting(settings::kAboutMail, QString::fromLatin1(kAuthorMail));
    lblTitle_->setText(title);
    Label3_->setText(QStringLiteral("E-mail: ") + address_);
    // The language is chosen once, here; a box already open keeps its texts if the flag changes.
    if (g::GreekInterface) {
        setWindowTitle(QStringLiteral("Σχετικά με το ") + title + QLatin1Char(' '));
        lblComments_->setText(QStringLiteral("Προγραμματισμός: Velmoran"));
        Label1_->setText(QStringLiteral("Έκδοση προγράμματος: ") + version);
        Label2_->setText(QStringLiteral("Δωρεάν πρόγραμμα"));
    } else {
        setWindowTitle(QStringLiteral("About ") + title + QLatin1Char(' '));
        lblComments_->setText(QStringLiteral("Programming: Velmoran"));
        Label1_->setText(QStringLiteral("Version: ") + version);
        Label2_->setText(QStringLiteral("Freeware"));
    }
}

Form3::~Form3() = default;

void Form3::Label3_Click() {
    g_openUrl(QUrl(QStringLiteral("mailto:") + address_));
}

// A click counts when the left button is released inside the label. Qt sends the release to the
// widget where the button went down, so the rectangle test lets the user drag off the address to
// cancel. The handled release stops here; other events go on to QDialog.
bool Form3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label3_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        Label3_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Label3_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Form3::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The red line of width 2 that frames the inside.
    QPainter painter(this);
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    painter.setBrush(Qt::NoBrush);
    // A pen 2 wide lies half on each side of its path, so the path is moved in by 1 on every side:
    // a rectangle 100 wide is drawn as 98, and the line then covers exactly the 100.
    painter.drawRect(TwipsRect(20, 8, 3880, 2870).adjusted(1, 1, -1, -1));
}
