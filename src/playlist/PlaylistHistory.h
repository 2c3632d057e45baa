#pragma once
// The playlist's undo history, as plain values (no widget, no model): each step keeps
// the whole playlist as it stood before one change (its display lines and paths, as
// the store held them, and the index of the loaded entry), so undoing any kind of
// change (an add, a removal, Remove all, a sort, a drag, a list loaded or handed
// over) is the same act: the list becomes what it was. At most kDepth steps are
// kept; the oldest goes first. A new change drops the steps that could be redone.
//
// Lists share their strings with the store (implicit sharing), but a change that
// renumbers the lines (a removal near the top) gives every step its own lines: about
// 170 bytes an entry. So that 50 steps of a list at the 32,767-entry limit do not hold
// hundreds of megabytes, the steps together keep at most kMaxEntries entries (some
// 65 MB): lists of up to 8,000 entries keep all 50 steps, longer ones fewer, the oldest
// going first; the newest step is always kept.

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
    static constexpr qsizetype kMaxEntries = 400000;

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
    void push(std::deque<PlaylistState>& steps, PlaylistState state);
    void keepWithinBudget();
    // Entries held by every step, undo and redo.
    qsizetype entries() const;
    std::deque<PlaylistState> undo_;   // newest at the back
    std::deque<PlaylistState> redo_;   // newest at the back
};
