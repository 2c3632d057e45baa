#pragma once
// The main window: borderless, 300 x 150 pixels, no taskbar button. It holds the
// player core: start-up and exit (Form1Startup.cpp), the hand-off from a second start,
// playback control (Form1Playback.cpp), the time, position and volume instruments
// (Form1TimeVolume.cpp), the skin loader (skin/LoadSkin.cpp) and the skinned chrome
// (Form1Chrome.cpp). Every control carries its design name (Label3, Buttons1(2), ...).
//
// It creates and drives the other windows: the menu window Form5 (start-up step 11),
// the playlist window Form2 and the video window Form6 (created hidden by the first
// skin load). The playlist store (Form2.List1's lines and Combo1's paths) is owned here.
//
// Units: the window works in pixels; stored places ("Top", "Left") are twips, 15 to a
// pixel. Everything runs on the GUI thread; the four timers tick on it:
//   Timer4  500 ms  hand-off poll (also run at once when command.dat appears)
//   Timer2 1000 ms  volume bars, keep-playing advance, time and position
//   Timer3  750 ms  blinking time while paused or stopped
//   Timer1  200 ms  title scrolling, on only while the title does not fit

#include "core/TitleScroll.h"

#include <QBasicTimer>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Form2;
class Form5;
class Form6;
class PlaylistStore;
class QFileSystemWatcher;
class QTimer;
class SkinLabel;
namespace platform {
class ConfigureWatch;
}
class SkinnedWidget;
struct SkinFolder;

class Form1 : public QWidget {
    Q_OBJECT
public:
    // Builds the window as designed (disabled, hidden) with commandLine as this
    // process's command line (the arguments joined by spaces). Timer4 runs from here.
    explicit Form1(const QString& commandLine, QWidget* parent = nullptr);
    ~Form1() override;

    // ---- start-up and exit (Form1Startup.cpp) ----
    // The start-up sequence (the load event). Afterwards the window is shown by the
    // caller unless startsHidden().
    void Form_Load();
    bool startsHidden() const { return startHidden_; }
    // When set before Form_Load, the start list (OpenCommandLine("")) is loaded right
    // after the window's first paint instead of inside the load, so the window appears
    // without waiting for the media device.
    void setDeferStartList(bool defer) { deferStartList_ = defer; }
    bool startListPending() const { return startListPending_; }
    void InitMainWindow();
    void OpenCommandLine(QString text);
    // The hand-off poll (Timer4's tick): acts on command.dat when it exists.
    void Timer4_Timer();
    // The exit command: the close request, the unload, then the end of the event loop.
    void Unload();
    bool isUnloaded() const { return unloaded_; }
    // What the exit writes (the default list, Data.dat, the settings), written now with
    // the player left running: the session manager's request to save before a logout.
    void SaveSession();
    QString commandLine() const { return commandLine_; }

    // ---- playback (Form1Playback.cpp) ----
    void UpdateMP3(int16_t t, bool PlaySong);
    void TempPic_Click();
    void Timer2_Timer();
    void Timer1_Timer();
    void Timer3_Timer();

    // ---- time, position, volume (Form1TimeVolume.cpp) ----
    uint32_t GetVolume() const;
    void SetVolume(const QString& level);
    void ShowVolume();
    void ClearHover();
    void Label3_Click();
    void Label5_Click(int i);
    void Image1_Click();
    void BackProgress_MouseUp(Qt::MouseButton button, int x);
    void Image17_MouseDown();
    void Image17_MouseMove(int xInThumb);
    void Image17_MouseUp();
    void setTimer2Interval(int ms);

    // ---- skin and chrome (skin/LoadSkin.cpp, Form1Chrome.cpp) ----
    void LOAD_SKIN(const QString& path);
    void Set_SKIN_Pictures();
    void ShowButtonHover(int index);
    void SetButtonToolTips();
    void SetEnglishCaptions();
    void CaptionPic_MouseDown(Qt::MouseButton button, int x);
    void Label7_MouseDown(Qt::MouseButton button);
    void Label9_MouseDown(Qt::MouseButton button);
    void MinimiseToTaskbar();
    void RollUpOrDown();
    // DockListWindow(): the playlist window directly under this window, same left and
    // width, its height unchanged.
    void DockListWindow();

    // ---- members of the design ----
    int16_t ShowRemaining = 0;
    QString TimeText;
    int32_t TrackLengthMs = 0;
    double MsPerPixel = 0.0;
    int16_t BarRange = 0;
    QString SeekFrom;
    int16_t Dragging = 0;
    int32_t VolumeBackColor = 0;
    int32_t VolumeForeColor = 12;
    TitleScroll scroll;

    // ---- the windows it drives ----
    Form2* form2() const { return Form2_; }
    Form5* form5() const { return Form5_; }
    Form6* form6() const { return Form6_; }
    PlaylistStore& store() const { return *store_; }
    void ensureChildWindows();   // creates Form2 and Form6 hidden when missing
    void ensureVideoWindow();    // creates Form6 hidden when missing

    // ---- controls, by their design names ----
    SkinnedWidget* CaptionPic() const { return CaptionPic_; }
    SkinLabel* Label7() const { return Label7_; }
    SkinLabel* Label9() const { return Label9_; }
    SkinLabel* Label10() const { return Label10_; }
    SkinLabel* Label3() const { return Label3_; }
    SkinLabel* Label1() const { return Label1_; }
    SkinLabel* Label201() const { return Label201_; }
    SkinLabel* Label4() const { return Label4_; }
    SkinnedWidget* Buttons2(int i) const;
    SkinnedWidget* BackProgress() const { return BackProgress_; }
    SkinnedWidget* Image17() const { return Image17_; }
    SkinnedWidget* Buttons1(int i) const;
    SkinnedWidget* TempPic() const { return TempPic_; }
    SkinnedWidget* Image1() const { return Image1_; }
    SkinnedWidget* Label5(int i) const;
    int Label5Count() const;
    QTimer* Timer1() const { return Timer1_; }
    QTimer* Timer2() const { return Timer2_; }
    QTimer* Timer3() const { return Timer3_; }
    QTimer* Timer4() const { return Timer4_; }
    // The hidden picture holders.
    QPixmap Picture1Holder() const { return Picture1_; }   // cButtons.bmp
    QPixmap TitlebarPic() const { return TitlebarPic_; }   // titlebar.bmp
    QPixmap RepPic() const { return Rep_pic_; }
    QPixmap PlPic() const { return Pl_pic_; }
    QPixmap Image2(int i) const { return Image2_[i == 1 ? 1 : 0]; }
    QString Image2Tag() const { return Image2Tag_; }   // the saved level while muted
    QPixmap backgroundPicture() const { return background_; }
    QString videoMark() const { return Buttons1Tag_; }   // Buttons1(1)'s tag: "video" or ""

signals:
    // The start-up sequence has run to its end (the window is enabled).
    void loaded();
    // The track loaded by UpdateMP3 (for watchers such as tests and the tray).
    void trackLoaded(int index);
    // The exit command has run (settings and files written, the other windows closed):
    // the program ends its event loop.
    void exited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void buildControls();
    void buildTimers();
    void connectControls();
    void connectForm5();
    void connectForm2();
    void QueryUnload();
    void Form_Unload();
    void writeStoredState();
    void paintCaption(bool active);
    void paintListCaption(bool active);
    void refreshTitle(int16_t t, const QString& path, const QString& lengthText);
    void startTitleScroll();
    void startMove();
    void framedByWindowManager();
    void runStartList();
    void loadLook();
    void applyListSkin(const SkinFolder& skin);
    void watchApplicationFolder();
    QSizeF stripSize() const;
    QSizeF titlebarSize() const;

    QString commandLine_;
    bool startHidden_ = false;
    bool deferStartList_ = false;
    bool startListPending_ = false;
    bool unloaded_ = false;
    bool loadedOnce_ = false;
    bool handOffRunning_ = false;

    std::unique_ptr<PlaylistStore> store_;
    Form2* Form2_ = nullptr;
    Form5* Form5_ = nullptr;
    Form6* Form6_ = nullptr;
    std::vector<QPointer<QWidget>> closing_;   // windows closed by the exit, deleted later
    QFileSystemWatcher* watcher_ = nullptr;

    SkinnedWidget* CaptionPic_ = nullptr;
    SkinLabel* Label7_ = nullptr;
    SkinLabel* Label9_ = nullptr;
    SkinLabel* Label10_ = nullptr;
    SkinLabel* Label3_ = nullptr;
    SkinLabel* Label1_ = nullptr;
    SkinLabel* Label201_ = nullptr;
    SkinLabel* Label4_ = nullptr;
    std::array<SkinnedWidget*, 2> Buttons2_{};
    SkinnedWidget* BackProgress_ = nullptr;
    SkinnedWidget* Image17_ = nullptr;
    std::array<SkinnedWidget*, 6> Buttons1_{};
    SkinnedWidget* TempPic_ = nullptr;
    SkinnedWidget* Image1_ = nullptr;
    std::array<SkinnedWidget*, 20> Label5_{};
    int label5Count_ = 1;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    QTimer* Timer3_ = nullptr;
    QTimer* Timer4_ = nullptr;

    QPixmap background_;     // main.bmp
    QPixmap Picture1_;       // cButtons.bmp
    QPixmap TitlebarPic_;    // titlebar.bmp
    QPixmap Rep_pic_;        // rep.bmp
    QPixmap Pl_pic_;         // pl.bmp
    std::array<QPixmap, 2> Image2_;   // 0.ico, 1.ico
    QString Image2Tag_;      // Image2(0)'s tag: the saved level while muted
    QString Buttons1Tag_;    // Buttons1(1)'s tag: the video mark
    QIcon Image5_;           // the program's icon
    QPixmap pointer_;        // the custom pointer of Label3 and BackProgress
    bool paintedOnce_ = false;
    bool lookLoaded_ = false;
    // The playlist window's part of a skin loaded before that window exists.
    std::unique_ptr<SkinFolder> pendingListSkin_;
    bool systemMoving_ = false;
    // The place the window was shown at, held until the window manager has framed it
    // (its first configure notice); every move after that is the window's new place.
    QPoint placedAt_;
    bool holdingPlace_ = false;
    platform::ConfigureWatch* configureWatch_ = nullptr;
    QBasicTimer moveSettle_;   // the window has come to rest after a system move
};
