/*
 * Turns requests to add files into titled playlist entries, doing the slow file work on a worker
 * thread. A request goes into jobs_, the worker takes it and collects entries in a private batch,
 * and publish moves that batch into ready_ and posts a drain to the GUI thread. Each drain appends
 * one slice to the store and posts the next while entries remain. The mutex covers both queues and
 * the pending counts, and drainPosted_ keeps further drains from being posted while one is on its
 * way.
 */
#include "playlist/PlaylistAdder.h"

#include "common/Globals.h"
#include "platform/Files.h"
#include "playlist/FolderFiles.h"
#include "playlist/MediaFormats.h"
#include "playlist/PlaylistStore.h"
#include "playlist/TrackTitle.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {
// The worker hands entries over at least this often, so the first titles show at once
// and the progress moves, and in batches of this size at most between two hand-overs.
constexpr auto kPublishEvery = std::chrono::milliseconds(15);
constexpr size_t kPublishBatch = 256;
}  // namespace

PlaylistAdder::PlaylistAdder(PlaylistStore& store, QObject* parent) : QObject(parent), store_(store) {}

PlaylistAdder::~PlaylistAdder()
{
    // A std::thread destroyed while still joinable ends the program, and the worker uses members
    // of this object, so it has to finish first.
    joinWorker();
}

void PlaylistAdder::addPaths(const QStringList& paths, bool onlyExisting)
{
    if (paths.isEmpty()) return;
    enqueue(Job{paths, QString(), onlyExisting, g::GreekInterface}, static_cast<int>(paths.size()));
}

void PlaylistAdder::addFolder(const QString& folder)
{
    enqueue(Job{QStringList(), folder, false, g::GreekInterface}, 0);
}

void PlaylistAdder::enqueue(Job job, int knownFiles)
{
    if (!busy_) {
        done_ = 0;
        total_ = 0;
    }
    // A folder adds 0 here, as its size is unknown until the worker has listed it; readyListed_
    // brings the count later.
    total_ += knownFiles;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Counted from the moment it is queued, so a drain that runs before the worker takes the
        // job does not report idle.
        ++running_;
        if (!worker_.joinable()) {
            quit_ = false;
            abandon_ = false;
            worker_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
    setBusy(true);
    emit progress(done_, total_);
}

void PlaylistAdder::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        int listed = 0;
        if (job.paths.isEmpty() && !job.folder.isEmpty()) {
            // Pictures, text, cue sheets and playlists in the folder are no tracks.
            job.paths = WithoutUnplayable(FolderFiles(job.folder));
            listed = static_cast<int>(job.paths.size());
        }
        std::deque<Entry> batch;
        int skipped = 0;
        auto last = std::chrono::steady_clock::now();
        for (const QString& path : std::as_const(job.paths)) {
            if (abandon_) break;
            if (job.onlyExisting && !platform::FileExists(path))
                ++skipped;
            else
                batch.push_back(Entry{path, TrackTitle(path, job.greek)});
            const auto now = std::chrono::steady_clock::now();
            // While listed is above zero the first file is handed over at once, so a folder of
            // 1000 files raises the total by 1000 without waiting for a full batch.
            if (batch.size() >= kPublishBatch || now - last >= kPublishEvery || listed > 0) {
                publish(batch, skipped, listed);
                skipped = listed = 0;
                last = now;
            }
        }
        publish(batch, skipped, listed);
        // The job counts as finished only after its last entries are in ready_. A drain may
        // already have run between the two steps and seen the job as running, so another is posted
        // here to let the adder go idle.
        std::lock_guard lock(mutex_);
        --running_;
        if (!drainPosted_) {
            drainPosted_ = true;
            QMetaObject::invokeMethod(this, &PlaylistAdder::drain, Qt::QueuedConnection);
        }
    }
}

void PlaylistAdder::publish(std::deque<Entry>& batch, int skipped, int listed)
{
    std::lock_guard lock(mutex_);
    for (Entry& e : batch) ready_.push_back(std::move(e));
    batch.clear();
    readySkipped_ += skipped;
    readyListed_ += listed;
    if (!drainPosted_) {
        drainPosted_ = true;
        QMetaObject::invokeMethod(this, &PlaylistAdder::drain, Qt::QueuedConnection);
    }
}

void PlaylistAdder::drain()
{
    std::deque<Entry> slice;
    bool more = false, idle = false;
    {
        std::lock_guard lock(mutex_);
        // With 1200 entries waiting, successive drains take 512, 512 and 176.
        const size_t n = std::min(ready_.size(), size_t(kSlice));
        for (size_t i = 0; i < n; ++i) {
            slice.push_back(std::move(ready_.front()));
            ready_.pop_front();
        }
        done_ += readySkipped_;
        total_ += readyListed_;
        readySkipped_ = readyListed_ = 0;
        more = !ready_.empty();
        drainPosted_ = more;
        idle = !more && running_ == 0;
    }
    // The next slice waits behind the events that came in meanwhile (input, paints).
    if (more) QMetaObject::invokeMethod(this, &PlaylistAdder::drain, Qt::QueuedConnection);
    // Appending happens outside the lock, so the worker can go on publishing meanwhile.
    appendReady(slice);
    if (store_.isFull()) {
        stop();   // nothing more fits: the rest is dropped
        // stop has already reset the counters and cleared busy, so nothing is left to report.
        return;
    }
    emit progress(done_, total_);
    if (idle) setBusy(false);
}

void PlaylistAdder::appendReady(std::deque<Entry>& entries)
{
    if (entries.empty()) return;
    QStringList paths, titles;
    paths.reserve(static_cast<qsizetype>(entries.size()));
    titles.reserve(static_cast<qsizetype>(entries.size()));
    for (Entry& e : entries) {
        paths.append(std::move(e.path));
        titles.append(std::move(e.title));
    }
    store_.appendMany(paths, titles);
    done_ += static_cast<int>(entries.size());
    entries.clear();
}

void PlaylistAdder::stop()
{
    joinWorker();
    std::deque<Entry> rest;
    {
        std::lock_guard lock(mutex_);
        rest.swap(ready_);
        jobs_.clear();
        running_ = 0;
        readySkipped_ = readyListed_ = 0;
        drainPosted_ = false;   // a drain already posted finds nothing and stays quiet
    }
    appendReady(rest);
    done_ = total_ = 0;
    setBusy(false);
}

void PlaylistAdder::joinWorker()
{
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
        quit_ = true;
    }
    // Looked at only between files, so the join below still waits for the title or folder listing
    // in hand.
    abandon_ = true;
    wake_.notify_all();
    worker_.join();
}

void PlaylistAdder::setBusy(bool busy)
{
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged(busy);
}
