#pragma once
// The video window: a borderless window with no taskbar button that sizes itself to
// the current track's picture, carries a small skinned caption bar (the right end of
// the skin's titlebar picture, with its close mark acting as stop) and keeps its place
// between runs in "Video.Top" / "Video.Left" (twips).
//
// Controls, by their design names:
// - Picture1: the caption bar, 15 pixels high, full width, red until painted.
// - Label1: the caption text inside Picture1 ("VIDEO", or "Video - title  [mm:ss]"),
//   light grey on dark blue, covering the bar up to 15 pixels from its right edge.
// - Picture2: the video surface, a native child window (its own X11 window) whose id
//   is handed to the media device as the parent of the video output.
// - Image1: the background picture stretched behind the surface (the skin's
//   list_back.bmp; a built-in 300 x 150 picture until a skin supplies one).
//
// Lifetime: Picture2's native window must outlive any pipeline drawing into it.
// Destroying that X window while the video sink still renders into it kills the
// process with an X error, so the owner closes the media device ("MCI_Close") before
// it destroys this window (the exit path does so in its close request).
//
// GUI thread only.

#include <QPixmap>
#include <QString>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <utility>

class QLabel;
class SkinCaption;
struct SkinFolder;

class Form6 : public QWidget {
    Q_OBJECT
public:
    // Creates the window hidden and moves it to the stored place (default 120, 120
    // twips; a stored value that is not a number gives that coordinate's default).
    // Each time it is shown it stands on a screen there is: a place that is not
    // reachable there (ScreenPlace.h) is moved wholly onto one. Without a stored place
    // the first show puts it beside the main window instead (setMainWindowArea).
    explicit Form6(QWidget* parent = nullptr);
    ~Form6() override;

    // The video surface and its native window id for the open command ("parent H").
    QWidget* Picture2() const;
    int32_t videoWindowId();

    // Skin pictures (LOAD_SKIN): list_back.bmp behind the surface, titlebar.bmp for the
    // caption. A null pixmap leaves the picture as it was.
    void setBackground(const QPixmap& picture);
    void setTitlebar(const QPixmap& titlebar);
    QPixmap background() const;
    QPixmap titlebar() const;
    // The video window's part of a skin load (skin/Skin.h): list_back.bmp and
    // titlebar.bmp, each only when the skin has it.
    void applySkin(const SkinFolder& skin);

    // The caption text (Label1).
    void setCaptionText(const QString& text);
    QString captionText() const;

    // Sizing for a cx x cy picture: the window becomes cx * 15 + 240 by 225 + cy * 15 +
    // 240 twips, is shown and runs its activation step (active caption, layout). When
    // cx or cy is below 1 the window is hidden instead.
    void sizeToPicture(int cx, int cy);

    // The window's place in twips, as stored.
    int topTwips() const;
    int leftTwips() const;
    // Writes the current place to "Video.Top" / "Video.Left" (also done on close),
    // once the window has a place of its own: a stored one, or one it was shown at. A
    // window never shown without a stored place leaves the settings as they are, so
    // that its first show, in a later run, still opens beside the main window.
    void storePlace() const;

    // The main window's rectangle and the lowest window of the main window's group
    // (the docked playlist window when it shows, else the main window), in pixels on
    // the screen: where the first show without a stored place puts this window beside.
    using MainWindowArea = std::function<std::pair<QRect, QRect>()>;
    void setMainWindowArea(MainWindowArea area) { mainWindowArea_ = std::move(area); }

    // The caption bar's press handler (x in pixels from the bar's left edge), as a
    // left-button press there: stop zone or move. Public for the label and for tests.
    void captionPressed(int x);

signals:
    // A press in the caption's stop zone: the owner stops playback as the stop button
    // does (which hides this window).
    void stopRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restorePlace();
    void placeOnScreens();
    void layoutControls();
    void activate();
    void startMove();

    SkinCaption* Picture1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Image1_ = nullptr;
    QWidget* Picture2_ = nullptr;
    QPixmap background_;
    bool placeKnown_ = false;   // a stored place was read, or the window was placed
    MainWindowArea mainWindowArea_;
};
