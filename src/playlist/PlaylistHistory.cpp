/*
 * Keeps two stacks of whole-list snapshots and trades the current state for a stored one.
 * Recording pushes onto undo_ and empties redo_; undo and redo each take the back of one stack and
 * push the caller's current state onto the other. These pushes share one path, which trims by step
 * count and then by total entries across both stacks.
 */
#include "playlist/PlaylistHistory.h"

#include <utility>

bool SameEntries(const PlaylistState& a, const PlaylistState& b)
{
    return a.paths == b.paths && a.lines == b.lines;
}

int LoadedIndexIn(const PlaylistState& state, const QString& loadedPath)
{
    if (loadedPath.isEmpty()) return -1;
    // The recorded index wins because a path can occur twice: with paths A, B, A, loaded 2 and
    // loadedPath A this gives 2, where indexOf would give 0.
    if (state.loaded >= 0 && state.loaded < state.paths.size() && state.paths.at(state.loaded) == loadedPath)
        return state.loaded;
    return static_cast<int>(state.paths.indexOf(loadedPath));
}

void PlaylistHistory::push(std::deque<PlaylistState>& steps, PlaylistState state)
{
    steps.push_back(std::move(state));
    while (steps.size() > static_cast<size_t>(kDepth)) steps.pop_front();
    keepWithinBudget();
}

qsizetype PlaylistHistory::entries() const
{
    qsizetype n = 0;
    for (const auto* steps : {&undo_, &redo_})
        for (const PlaylistState& s : *steps) n += s.paths.size();
    return n;
}

void PlaylistHistory::keepWithinBudget()
{
    // The oldest undo step first, then the redo step farthest away.
    while (entries() > kMaxEntries && undo_.size() + redo_.size() > 1) {
        if (undo_.size() > 1 || (undo_.size() == 1 && redo_.empty())) undo_.pop_front();
        else if (!redo_.empty()) redo_.pop_front();
        else break;
    }
}

void PlaylistHistory::record(PlaylistState before)
{
    push(undo_, std::move(before));
    redo_.clear();
}

std::optional<PlaylistState> PlaylistHistory::undo(PlaylistState now)
{
    if (undo_.empty()) return std::nullopt;
    // Taken out before the push below, which may trim undo_ from the front.
    PlaylistState back = std::move(undo_.back());
    undo_.pop_back();
    push(redo_, std::move(now));
    return back;
}

std::optional<PlaylistState> PlaylistHistory::redo(PlaylistState now)
{
    if (redo_.empty()) return std::nullopt;
    PlaylistState again = std::move(redo_.back());
    redo_.pop_back();
    push(undo_, std::move(now));
    return again;
}

void PlaylistHistory::clear()
{
    undo_.clear();
    redo_.clear();
}
