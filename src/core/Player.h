#pragma once
// The player core behind every window: the playlist store, the loaded track and its
// play state, the four timers, start-up and exit, the hand-off from a second start
// and the output volume. It holds no widget. The windows show what it says (typed
// signals), ask it what they need to know (queries) and send it what the user did
// (the transport codes, UpdateMP3, ...). src/core/WindowWiring.cpp makes every one of
// those connections.
//
// Ownership:
// - Player owns the playlist store (the display lines and the paths) with the adder
//   that appends many files to it off the GUI thread (PlaylistAdder), CurrentTrack
//   (g::CurrentTrack, written only here), the video mark, the track length and the
//   position bar's scale, the time display mode, the scrolling title, the timers.
// - The media device holds the loaded track under the alias kTrackAlias; only Player
//   opens, plays, pauses and closes it (the windows never talk to the device).
// - The windows belong to the main window (Form1), which creates them; Player reaches
//   them only through PlayerWindows (the steps of start-up and exit that are theirs,
//   and the two facts a load needs: the video surface and whether a title fits) and
//   through its signals.
//
// Threading: everything runs on the GUI thread. The timers tick there; the hand-off
// watcher signals there. The media device is polled (mode, position, end of track) by
// the ticks; its one call from its own threads, the end-of-track notice, only queues a
// tick onto the GUI thread. Previous, play and next let pending events run before
// they return (as designed), so a tick may run inside them.
//
// Timers (created here, started by the start-up):
//   Timer4  500 ms  hand-off poll (also run at once when command.dat appears)
//   Timer2 1000 ms  volume, keep-playing advance (past entries that do not play, one
//                   round of the list at most), time and position
//   Timer3  750 ms  blinking time while paused or stopped
//   Timer1  200 ms  title scrolling, on only while the title does not fit
//
// The list is written to the default list as it changes (ListAutoSave, its own worker
// thread), from the moment the start list is opened; the exit still writes it too.

#include "core/TitleScroll.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class ListAutoSave;
class PlaylistAdder;
class PlaylistStore;
class PlaylistUndo;
class PlayerWindows;
class QFileSystemWatcher;
class QTimer;

class Player : public QObject {
    Q_OBJECT
public:
    // The transport buttons' codes, as TempPic's tag holds them in text ("0".."5").
    enum class Transport : int { Previous = 0, Play = 1, Pause = 2, Stop = 3, Next = 4, Eject = 5 };
    // The code for a tag text; nothing for any text but "0".."5".
    static std::optional<Transport> TransportFromCode(const QString& code);

    // commandLine: this process's command line (the arguments joined by spaces).
    // Timer4 runs from here.
    explicit Player(const QString& commandLine, QObject* parent = nullptr);
    ~Player() override;

    // ---- start-up ----
    // The start-up sequence (the main window's load event), the windows' own steps run
    // through windows, which must outlive this object's work (the exit included).
    void Form_Load(PlayerWindows& windows);
    bool startsHidden() const { return startHidden_; }
    // When set before Form_Load, the start list (OpenCommandLine("")) waits for
    // runStartList() (the main window's first paint), so the window appears without
    // waiting for the media device.
    void setDeferStartList(bool defer) { deferStartList_ = defer; }
    bool startListDeferred() const { return deferStartList_; }
    bool startListPending() const { return startListPending_; }
    void runStartList();
    // The start-up has run to its end.
    bool hasLoaded() const { return loadedOnce_; }
    void OpenCommandLine(QString text);
    QString commandLine() const { return commandLine_; }
    // This start's own hand-off lines (core/CommandLine.h HandOffLines), set before
    // Form_Load: several files become the start list, "--enqueue" adds them to the
    // default list. Without them the command line is the one line.
    void setStartLines(const QStringList& lines) { startLines_ = lines; }
    // What a second start's command line does here: the start list first when it
    // still waits for the first paint (the later start wins), then that command line.
    void HandOver(const QString& text);
    // The same for a hand-off of a path a line (command.dat): one line is HandOver's
    // command line; several paths become the list, in order, and the first plays (the
    // rest are added off the GUI thread, PlaylistAdder); "--enqueue" and paths are
    // added at the end of the list without touching what plays.
    void HandOverLines(const QStringList& lines);
    // The hand-off poll (Timer4's tick): acts on command.dat when it exists.
    void Timer4_Timer();

    // ---- exit ----
    // The exit command: the close request, the unload, then exited().
    void Unload();
    bool isUnloaded() const { return unloaded_; }
    // The close request alone: an add under way ends (what it has read is appended),
    // the default list is saved, the device closed.
    void QueryUnload();
    // What the exit writes (the default list, Data.dat, the settings), written now with
    // the player left running: the session manager's request before a logout.
    void SaveSession();

    // ---- playback ----
    void UpdateMP3(int16_t t, bool PlaySong);
    void TempPic_Click(Transport code);
    void Timer2_Timer();
    void Timer1_Timer();
    void Timer3_Timer();
    // An interval of 0 stops the tick; any other restarts it.
    void setTimer2Interval(int ms);
    // The position bar (pixels, the thumb's left edge), from the main window's input:
    // a click puts the thumb at left and plays from there.
    void seekToThumb(int left);
    // The thumb pressed where it stands (left): the tick stops while it is held and the
    // place it would play from is kept; returns the thumb's left, kept inside the bar.
    double holdThumb(double left);
    // The held thumb dragged with the pointer at x: inside the bar the thumb follows
    // (positionChanged) and the time shows the place (timeChanged); elsewhere nothing.
    void dragThumb(int x);
    // The thumb let go: plays from the kept place and restarts the tick.
    void releaseThumb();
    // Plays the loaded track from ms, as a click on the bar at that place would (the
    // desktop's media-player interface).
    void seekToMs(int32_t ms);
    // Label3's click: elapsed <-> remaining time, shown at once.
    void Label3_Click();
    // A saved list is about to replace the playlist: the track's device is closed.
    void closeTrack();
    // Remove all, answered Yes (the playlist already emptied): the device is closed and
    // nothing of the track stays shown (title, number, album and details lines blanked,
    // the time and the thumb at the start, the captions the application's title, the
    // video window hidden); CurrentTrack keeps its value.
    void closeTrackAndBlankLabels();
    // The seek keys: plays the loaded track from deltaMs after (or, negative, before)
    // its position, kept within the track; nothing when no track is open.
    void seekBy(int32_t deltaMs);
    // Sort by file name: the playlist reordered (SortByFileName), CurrentTrack and the
    // shown track number following the current entry to its new place.
    void sortByFileName();

    // ---- volume (the player's output volume, 0..65535 a channel) ----
    uint32_t GetVolume() const;   // the left channel; 0 when unreadable
    void SetVolume(const QString& level);
    // Reads the volume and announces it (volumeChanged); an unreadable volume says
    // nothing.
    void ShowVolume();

    // ---- queries ----
    bool isPlaying() const;              // the device reports "playing"
    QString mode() const;                // the device's mode ("ERROR" when no track is open)
    int32_t positionMs() const;          // the loaded track's position; 0 when none
    // The track number shown (1-based; 0: none): the loaded entry's place, which follows
    // that entry when entries before it are removed or moved (not through a sort).
    int shownTrackNumber() const;
    QString videoMark() const { return videoMark_; }   // "video" or ""
    PlaylistStore& store() const { return *store_; }
    PlaylistAdder& adder() const { return *adder_; }
    // Undo and redo of the playlist's changes (not of the start list).
    PlaylistUndo& undo() const { return *undo_; }
    // The path of the track the device holds ("" when none is open).
    QString loadedPath() const { return loadedPath_; }
    // After the list was put back as it once stood (an undo): the loaded track's entry
    // is index (-1: not in the list, the number is blanked). Nothing is loaded or
    // stopped.
    void followRestoredEntry(int index);
    // Writes the list to the default list as it changes, from the start list on.
    ListAutoSave& autoSave() const { return *autosave_; }
    QTimer* Timer1() const { return Timer1_; }
    QTimer* Timer2() const { return Timer2_; }
    QTimer* Timer3() const { return Timer3_; }
    QTimer* Timer4() const { return Timer4_; }

    // ---- the time display and the position bar (design names) ----
    int16_t ShowRemaining() const { return ShowRemaining_; }   // 1 remaining time, 0 elapsed
    QString TimeText() const { return TimeText_; }             // the time last shown, without its sign
    int32_t TrackLengthMs() const { return TrackLengthMs_; }   // -1 when the device gave no length
    double MsPerPixel() const { return MsPerPixel_; }          // the track's milliseconds per bar pixel
    int16_t BarRange() const { return BarRange_; }             // the thumb's range in pixels
    // The main window's layout gives the thumb's range (InitMainWindow); the next load
    // scales the bar to it.
    void setBarRange(int16_t pixels) { BarRange_ = pixels; }
    QString SeekFrom() const { return SeekFrom_; }             // where the next seek plays from, ms
    int16_t Dragging() const { return Dragging_; }             // -1 while the thumb is held

signals:
    // The track loaded by UpdateMP3.
    void trackLoaded(int index);
    // The exit has run (settings and files written, the windows closed).
    void exited();

    // What the main window shows.
    void titleChanged(const QString& text);         // Label1
    void titleScrollChanged(const QString& full);   // Label1's tag: the scrolling title, or ""
    void albumChanged(const QString& text);         // Label201
    void detailsChanged(const QString& text);       // Label4, the MPEG details line
    void trackNumberChanged(int number);            // Label10; 0 blanks it
    void captionChanged(const QString& caption);    // the windows' captions
    void timeChanged(const QString& text);          // Label3
    void timeVisibleChanged(bool visible);          // Label3 blinking
    void positionChanged(double thumbLeft);         // Image17, pixels
    void seekableChanged(bool playing);             // BackProgress enabled while playing
    void volumeChanged(uint32_t level);             // left channel, 0..65535
    void modeChanged(const QString& mode);          // the device's mode, when it changes
    void seeked(int32_t fromMs);                    // a seek has moved the track to fromMs
    // What the video window shows.
    void videoSizeChanged(int cx, int cy);          // a picture cx x cy; below 1: none
    void videoCaptionChanged(const QString& text);
    void videoVisibleChanged(bool visible);

private:
    void Form_Unload();
    void writeStoredState();
    void refreshTitle(int16_t t, const QString& path, const QString& lengthText);
    void startTitleScroll(const QString& title);
    void watchApplicationFolder();
    void noteMode(const QString& mode);
    void playFromSeek();
    void keepPlayingOn();
    void showTimeAtStart();
    void followLoadedEntry();
    void openLines(const QStringList& lines, bool ownStart);
    void replaceList(const QStringList& paths);
    void loadDefaultList();
    void openStartList();

    QString commandLine_;
    QStringList startLines_;
    PlayerWindows* windows_ = nullptr;
    bool startHidden_ = false;
    bool deferStartList_ = false;
    bool startListPending_ = false;
    bool unloaded_ = false;
    bool loadedOnce_ = false;
    bool handOffRunning_ = false;
    bool timeVisible_ = true;
    bool playFailed_ = false;        // the last load was to play and the track does not
    bool roundWithoutPlay_ = false;  // keep playing went round the list and nothing played
    int shownTrack_ = 0;
    QString videoMark_;    // Buttons1(1)'s tag: "video" while the track has a picture
    QString title_;        // the title with its length, as Label1 shows it after a load
    QString scrollTitle_;  // Label1's tag while the title scrolls
    QString lastMode_;
    int16_t ShowRemaining_ = 0;
    QString TimeText_;
    int32_t TrackLengthMs_ = 0;
    double MsPerPixel_ = 0.0;
    int16_t BarRange_ = 0;
    QString SeekFrom_;
    int16_t Dragging_ = 0;
    TitleScroll scroll_;   // where the scrolling title stands (Timer1)

    std::unique_ptr<PlaylistStore> store_;
    std::unique_ptr<PlaylistAdder> adder_;   // goes before the store it appends to
    std::unique_ptr<PlaylistUndo> undo_;     // watches the store; goes before it too
    QString loadedPath_;
    std::unique_ptr<ListAutoSave> autosave_;   // goes before the store it watches
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    QTimer* Timer3_ = nullptr;
    QTimer* Timer4_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
};
