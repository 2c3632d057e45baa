/*
 * Groups store changes into undo steps. The first "about to" signal saves the list in before_ and
 * opens a step; later signals leave that snapshot alone until closeStep records it, from a zero
 * timer or when the last hold ends. Undo and redo close a pending step first, then swap the
 * current state for one from the history. Writing it back resets the store, so restoring_ keeps
 * that signal from opening a new step.
 */
#include "playlist/PlaylistUndo.h"

#include "playlist/PlaylistStore.h"

#include <QTimer>
#include <utility>

PlaylistUndo::PlaylistUndo(PlaylistStore& store, QObject* parent) : QObject(parent), store_(store)
{
    // Every change of the store announces itself before it is made.
    connect(&store_, &QAbstractItemModel::rowsAboutToBeInserted, this, &PlaylistUndo::aboutToChange);
    connect(&store_, &QAbstractItemModel::rowsAboutToBeRemoved, this, &PlaylistUndo::aboutToChange);
    connect(&store_, &QAbstractItemModel::rowsAboutToBeMoved, this, &PlaylistUndo::aboutToChange);
    connect(&store_, &QAbstractItemModel::modelAboutToBeReset, this, &PlaylistUndo::aboutToChange);
}

void PlaylistUndo::setLoadedEntry(LoadedEntry loaded)
{
    loaded_ = std::move(loaded);
}

PlaylistState PlaylistUndo::snapshot() const
{
    return {store_.lines(), store_.paths(), loaded_.index ? loaded_.index() : -1};
}

void PlaylistUndo::aboutToChange()
{
    if (restoring_) return;
    if (!open_) {
        before_ = snapshot();
        open_ = true;
    }
    if (holds_ > 0 || closePosted_) return;
    closePosted_ = true;
    QTimer::singleShot(0, this, [this] {
        closePosted_ = false;
        // A hold may have begun after the timer was posted; the step then stays open until
        // release() closes it.
        if (holds_ == 0) closeStep();
    });
}

void PlaylistUndo::closeStep()
{
    if (!open_) return;
    open_ = false;
    PlaylistState before = std::move(before_);
    before_ = {};
    // Returning before record matters for redo as well, since recording would clear the redo
    // steps.
    if (SameEntries(before, snapshot())) return;
    history_.record(std::move(before));
}

void PlaylistUndo::hold()
{
    ++holds_;
}

void PlaylistUndo::release()
{
    // An unmatched release is ignored, so the count cannot go below zero.
    if (holds_ == 0) return;
    if (--holds_ == 0) closeStep();
}

void PlaylistUndo::setDragging(bool dragging)
{
    // Repeated values count once: true, true, false makes one hold and one release.
    if (dragging == dragging_) return;
    dragging_ = dragging;
    if (dragging) hold();
    else release();
}

bool PlaylistUndo::restore(std::optional<PlaylistState> state)
{
    if (!state) return false;
    restoring_ = true;
    const bool done = store_.restoreAll(state->lines, state->paths);
    restoring_ = false;
    if (loaded_.follow) loaded_.follow(LoadedIndexIn(*state, loaded_.path ? loaded_.path() : QString()));
    return done;
}

bool PlaylistUndo::undo()
{
    if (holds_ > 0) return false;
    closeStep();   // a change of this very turn is a step of its own
    if (!history_.canUndo()) return false;
    return restore(history_.undo(snapshot()));
}

bool PlaylistUndo::redo()
{
    if (holds_ > 0) return false;
    closeStep();
    if (!history_.canRedo()) return false;
    return restore(history_.redo(snapshot()));
}

bool PlaylistUndo::canUndo() const
{
    // An open step counts only if the list already differs, because undo() would then record it
    // and step back over it.
    return history_.canUndo() || (open_ && !SameEntries(before_, snapshot()));
}

bool PlaylistUndo::canRedo() const
{
    // Recording an open step would clear the redo steps, so none is offered until it closes.
    return history_.canRedo() && !open_;
}

int PlaylistUndo::undoCount() const
{
    return history_.undoCount();
}

void PlaylistUndo::clear()
{
    open_ = false;
    before_ = {};
    history_.clear();
}
