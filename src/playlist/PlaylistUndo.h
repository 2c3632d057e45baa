#pragma once
// Undo and redo of the playlist: watches the store and keeps, before each change, the
// list as it stood (PlaylistHistory). One user action is one step: every change made
// before control returns to the event loop is one step, and while a hold is on (an add
// of many files under way, a drag in the list) everything up to its end is one step.
// A step that leaves the list as it was (a click without a drag, clearing an empty
// list) is not kept.
//
// Undo and redo replace the list as a whole (the store's model reset) and never touch
// the media device: what plays goes on playing, and the loaded entry is found again in
// the list put back (LoadedIndexIn) and handed to the player (LoadedEntry::follow).
// GUI thread only.

#include "playlist/PlaylistHistory.h"

#include <QObject>
#include <functional>

class PlaylistStore;

// What the undo needs of the player: the loaded entry's index in the store now (-1:
// none, or removed from the list), the loaded track's path ("" when none is open), and
// where the loaded entry stands after an undo or redo (-1: not in the list).
struct LoadedEntry {
    std::function<int()> index;
    std::function<QString()> path;
    std::function<void(int)> follow;
};

class PlaylistUndo : public QObject {
    Q_OBJECT
public:
    explicit PlaylistUndo(PlaylistStore& store, QObject* parent = nullptr);

    void setLoadedEntry(LoadedEntry loaded);

    // Undo / redo one step; false (nothing changed) when there is none, or while a
    // hold is on (an add or a drag is still changing the list).
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;
    int undoCount() const;

    // A hold keeps the open step open (see above); holds of different sources add up.
    // setDragging is the drag's own hold: on and off any number of times.
    void hold();
    void release();
    void setDragging(bool dragging);

    // Forgets every step (the start list is no change the user made).
    void clear();

private:
    void aboutToChange();
    void closeStep();
    PlaylistState snapshot() const;
    bool restore(std::optional<PlaylistState> state);

    PlaylistStore& store_;
    PlaylistHistory history_;
    LoadedEntry loaded_;
    PlaylistState before_;      // the list before the open step's first change
    bool open_ = false;         // a step has begun and is not yet kept
    bool closePosted_ = false;  // the open step closes when the event loop turns
    bool restoring_ = false;    // an undo or redo is changing the store
    bool dragging_ = false;
    int holds_ = 0;
};
