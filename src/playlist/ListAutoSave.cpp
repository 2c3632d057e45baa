#include "playlist/ListAutoSave.h"

#include "common/SaveFailures.h"
#include "platform/Files.h"
#include "playlist/ListFiles.h"
#include "playlist/PlaylistStore.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

ListAutoSave::ListAutoSave(const PlaylistStore& store, QString path, int delayMs, QObject* parent)
    : QObject(parent), store_(store), path_(path.isEmpty() ? DefaultListPath() : std::move(path)) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(delayMs);
    connect(timer_, &QTimer::timeout, this, &ListAutoSave::post);
    // Every way the entries or their order change. A line's new text alone (its number
    // put right, a title refreshed from the file's tag as the entry loads, which happens
    // at every track) is not worth a write of its own: it goes with the next change, or
    // with the exit.
    connect(&store_, &QAbstractItemModel::rowsInserted, this, &ListAutoSave::changed);
    connect(&store_, &QAbstractItemModel::rowsRemoved, this, &ListAutoSave::changed);
    connect(&store_, &QAbstractItemModel::rowsMoved, this, &ListAutoSave::changed);
    connect(&store_, &QAbstractItemModel::modelReset, this, &ListAutoSave::changed);
    connect(&store_, &QAbstractItemModel::layoutChanged, this, &ListAutoSave::changed);
}

ListAutoSave::~ListAutoSave() {
    stop();
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ListAutoSave::start() {
    running_ = true;
    {
        // The file as it stands now (missing, perhaps) is the one this object knows.
        const Stamp stamp = stampOfFile();
        std::lock_guard lock(mutex_);
        if (!stamp_) stamp_ = stamp;
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
}

void ListAutoSave::changed() {
    // The first change not yet written starts the wait; later ones ride along with it,
    // so a change waits kDelayMs at most before its write begins.
    if (running_ && !timer_->isActive()) timer_->start();
}

void ListAutoSave::post() {
    if (!running_) return;
    {
        std::lock_guard lock(mutex_);
        pending_ = Snapshot{store_.lines(), store_.paths()};
    }
    wake_.notify_all();
}

void ListAutoSave::waitIdle(std::unique_lock<std::mutex>& lock) {
    wake_.wait(lock, [this] { return !pending_ && !writing_; });
}

void ListAutoSave::flush() {
    if (!running_) return;
    const bool due = timer_->isActive();
    timer_->stop();
    if (due) post();
    std::unique_lock lock(mutex_);
    waitIdle(lock);
}

ListAutoSave::Stamp ListAutoSave::stampOfFile() const {
    QFileInfo info(path_);
    info.setCaching(false);
    if (!info.exists()) return {};
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000LL};
}

void ListAutoSave::markSaved() {
    const Stamp stamp = stampOfFile();
    std::lock_guard lock(mutex_);
    saved_ = Snapshot{store_.lines(), store_.paths()};
    stamp_ = stamp;
}

void ListAutoSave::settle() {
    if (!running_) return;
    const bool due = timer_->isActive();
    timer_->stop();
    std::unique_lock lock(mutex_);
    waitIdle(lock);
    if (!due) return;
    if (!stamp_ || *stamp_ != stampOfFile()) return;   // written by another since: it wins
    pending_ = Snapshot{store_.lines(), store_.paths()};
    wake_.notify_all();
    waitIdle(lock);
}

void ListAutoSave::stop() {
    timer_->stop();
    running_ = false;
    std::unique_lock lock(mutex_);
    pending_.reset();
    waitIdle(lock);
}

void ListAutoSave::run() {
    bool failing = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || pending_.has_value(); });
        if (!pending_) return;   // quit_, nothing left to write
        Snapshot snapshot = std::move(*pending_);
        pending_.reset();
        // The file holds these entries already (their titles are the files' own, read
        // again as each entry loads).
        if (saved_ && saved_->paths == snapshot.paths) {
            wake_.notify_all();
            continue;
        }
        writing_ = true;
        lock.unlock();

        const bool written = platform::WriteFileAtomically(path_, ListFileBytes(snapshot.lines, snapshot.paths));
        std::optional<Stamp> stamp;
        if (written) {
            stamp = stampOfFile();
            writes_.fetch_add(1);
            failing = false;
        } else {
            failures_.fetch_add(1);
            // Said once a spell of failures (a full disk stays full a while); the exit's
            // own save reports again when it fails too.
            if (!failing) {
                std::fprintf(stderr, "%s\n", FailedSaveText(platform::LastWriteFailure()).toLocal8Bit().constData());
                std::fflush(stderr);
            }
            failing = true;
        }

        lock.lock();
        if (written) {
            saved_ = std::move(snapshot);
            stamp_ = stamp;
        }
        writing_ = false;
        wake_.notify_all();
    }
}
