#pragma once
// Opens the three dialogs from the menu window's entries and keeps the rules that go
// with them: the track information dialog (Plhr_Mp3, also F3 in the playlist), the file
// associations dialog (rytmiseis_menu) and the About box (sxetika, sxetikk).
//
// While one is open DialogOpen is 1 (the tray then neither restores the main window
// nor offers About); each of them disables the main and the playlist window, and none
// is modal to the whole program, so the tray menu opens over any. Closing a dialog, in any
// way, puts DialogOpen back to 0 and enables the windows again. Each dialog is made
// anew at each opening; while one is open, its entry raises it instead.
// GUI thread only.

#include "shell/Form3.h"
#include "shell/Form9.h"
#include "trackinfo/Form4.h"

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Form5;
class PlaylistStore;

// What the dialogs need of the player's windows.
struct DialogHost {
    QWidget* mainWindow = nullptr;               // Form1: disabled, placement, its top
    std::function<QWidget*()> playlistWindow;    // Form2, or nullptr while it does not exist
    PlaylistStore* store = nullptr;              // the playlist (lines and paths)
    std::function<int()> selectedEntry;          // the playlist window's selection, -1 none
    QCursor linkCursor;                          // the main window's time-label pointer
};

class ShellDialogs : public QObject {
    Q_OBJECT
public:
    // Connects the menu window's entries (menus may be nullptr: nothing is connected).
    ShellDialogs(DialogHost host, Form5* menus, QObject* parent = nullptr);
    ~ShellDialogs() override;

    // Plhr_Mp3: "No Tracks in list." on an empty playlist; otherwise the dialog on the
    // selected entry (entry 0 when none is selected), titled title.
    void openTrackInfo(const QString& title);
    // rytmiseis_menu: the associations dialog, titled title, modal to the main and the
    // playlist window (disabled while it is open).
    void openAssociations(const QString& title);
    // sxetika (empty title: the box keeps its own) and sxetikk (its text as the title).
    void openAbout(const QString& title);

    Form4* trackInfo() const { return trackInfo_; }
    Form9* associations() const { return associations_; }
    Form3* about() const { return about_; }

private:
    // DialogOpen = 1 and, when disableWindows, the main and playlist windows disabled
    // until the dialog goes.
    void track(QDialog* dialog, bool disableWindows);
    void release(bool enableWindows);
    bool anyOpen() const;

    DialogHost host_;
    QPointer<Form4> trackInfo_;
    QPointer<Form9> associations_;
    QPointer<Form3> about_;
    QPointer<QWidget> disabledList_;   // the playlist window as it was disabled
};
