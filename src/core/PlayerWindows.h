#pragma once
// The windows' side of the player's start-up and exit: the steps that are theirs, run
// by Player::Form_Load and Player::Unload in the designed order, and the few facts
// about the windows the player needs. The main window (Form1) answers for all of them.

#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

class PlayerWindows {
public:
    virtual ~PlayerWindows() = default;

    // ---- start-up, by step ----
    // 1-3: the application title as caption and, unless the start list waits for the
    // first paint, the icon.
    virtual void showApplicationTitle() = 0;
    // 7-8: tool tips and fixed texts in the language of this run (GreekInterface).
    virtual void showLanguage() = 0;
    // 10: the stored place in twips; a coordinate that is not there stays as it is.
    virtual void placeMainWindow(std::optional<int> leftTwips, std::optional<int> topTwips) = 0;
    // 11: the menu window.
    virtual void createMenuWindow() = 0;
    // 14-15: the tray and keep-playing toggles, clicked.
    virtual void toggleTrayOption() = 0;
    virtual void toggleKeepPlaying() = 0;
    // 16: a hidden start hides the main window; without the tray option the taskbar
    // stand-in shows.
    virtual void hideForHiddenStart(bool trayOption) = 0;
    // 17-21: the pointer, the menu window's caption, the Skin menu and the stored skin
    // (SkinName).
    virtual void loadStoredSkin() = 0;
    // 22: the windows' part of InitMainWindow (the caption, the bar, BarRange, the fonts,
    // the emptied texts, the volume bars).
    virtual void InitMainWindow() = 0;
    // 23: the playlist window shown (toggle Show_List_Menu2).
    virtual void toggleListShown() = 0;
    // 24
    virtual void enableMainWindow() = 0;
    // Before a start list that waited for the first paint: the icon and the playlist
    // and video windows.
    virtual void prepareStartList() = 0;

    // ---- what a load needs ----
    // The native window id of the video surface (the video window exists afterwards).
    virtual int32_t videoSurface() = 0;
    // Whether the title label shows text whole (the measuring label "test").
    virtual bool titleFits(const QString& text) const = 0;

    // ---- exit ----
    virtual bool trayOption() const = 0;              // eikoll checked
    virtual QPoint mainWindowPlaceTwips() const = 0;  // left, top
    virtual std::optional<QString> checkedSkin() const = 0;
    virtual void saveWindowState() = 0;               // the playlist window's height
    // 8 of the unload: the other windows close in order, then the main window hides.
    virtual void closeWindows() = 0;
};
