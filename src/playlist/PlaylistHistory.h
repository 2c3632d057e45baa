#pragma once
// The playlist's undo history, as plain values (no widget, no model): each step keeps
// the whole playlist as it stood before one change (its display lines and paths, as
// the store held them, and the index of the loaded entry), so undoing any kind of
// change (an add, a removal, Remove all, a sort, a drag, a list loaded or handed
// over) is the same act: the list becomes what it was. At most kDepth steps are
// kept; the oldest goes first. A new change drops the steps that could be redone.
//
// Lists share their strings with the store (implicit sharing), so a step costs about
// two pointers an entry while its texts are unchanged.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

struct PlaylistState {
    QStringList lines;   // the display lines as they stood ("3. Band - Song")
    QStringList paths;   // the paths, by the same index
    int loaded = -1;     // the index of the loaded entry then; -1 for none
};

// Whether a and b hold the same entries (lines and paths; the loaded index aside).
bool SameEntries(const PlaylistState& a, const PlaylistState& b);

// Where the loaded track stands in state: its recorded index when that entry is the
// track (loadedPath), else the first entry with that path, else -1 (also for an empty
// loadedPath: nothing loaded).
int LoadedIndexIn(const PlaylistState& state, const QString& loadedPath);

class PlaylistHistory {
public:
    static constexpr int kDepth = 50;

    // The list as it stood before a change; the redo steps go.
    void record(PlaylistState before);
    // The state to go back to, with now kept for redo; nothing when there is no step.
    std::optional<PlaylistState> undo(PlaylistState now);
    // The state an undo left, with now kept for undo again; nothing when none.
    std::optional<PlaylistState> redo(PlaylistState now);
    void clear();

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    int undoCount() const { return static_cast<int>(undo_.size()); }
    int redoCount() const { return static_cast<int>(redo_.size()); }

private:
    static void push(std::deque<PlaylistState>& steps, PlaylistState state);
    std::deque<PlaylistState> undo_;   // newest at the back
    std::deque<PlaylistState> redo_;   // newest at the back
};
