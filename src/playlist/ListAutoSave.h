#pragma once
// The playlist written to the default list as it changes, so that a crash, a power cut
// or a killed session loses at most the last moments of work: every change of the
// store's entries or their order (an add, a removal, a move, a sort, a list loaded, a
// hand-off) marks the list changed (a line's new text alone rides with the next
// write), and the list is written kDelayMs after the first change not yet written.
// Changes in between go into the same write, so a 10,000-file add writes a few times,
// not 10,000. The file is written as the exit writes it (SaveList's
// format, through platform::WriteFileAtomically: a kill at any moment leaves the old
// file or the new one, whole); an emptied list is written too (its header alone), so
// that the file always says what the list holds. Entries the file holds already (the
// list just loaded from it, or last written: the same paths in the same order) are not
// written again.
//
// Threading: the object, its timer and the store belong to the GUI thread. The GUI
// thread only copies the store's two lists (shared copies, no entry is copied) and
// hands them to one worker thread, which makes the text and writes the file. A newer
// copy handed over while the worker writes replaces any copy still waiting; nothing
// else is shared (guarded by mutex_).

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class PlaylistStore;
class QTimer;

class ListAutoSave : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 300;

    // path: the file written (empty: the default list). Nothing is written before start().
    explicit ListAutoSave(const PlaylistStore& store, QString path = QString(), int delayMs = kDelayMs,
                          QObject* parent = nullptr);
    // stop(): a write under way ends first.
    ~ListAutoSave() override;

    // From now on every change of the store is written.
    void start();
    bool running() const { return running_; }
    // Writes the list now when it changed since the last write (waits for it, and for
    // a write under way), so that a read of the file that follows finds the list.
    void flush();
    // Before the file is read back into the list: when it is still the file this
    // object wrote or was told of (markSaved), the list's last changes are written
    // first (flush), so the read loses nothing; a file written by anyone else since
    // then is what the user wants read, and the changes not yet written are dropped.
    void settle();
    // The list as it stands is what the file holds (it was just read from it).
    void markSaved();
    // No more writes: a change not yet written is dropped (the exit writes the list
    // itself), a write under way ends first.
    void stop();

    // Files written so far, and writes that failed (the old file was kept).
    int writes() const { return writes_.load(); }
    int failures() const { return failures_.load(); }

private:
    struct Snapshot {
        QStringList lines;
        QStringList paths;
    };
    // What tells a file written by another: its size and time of change.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stampOfFile() const;
    void changed();
    void post();
    void run();   // worker thread
    void waitIdle(std::unique_lock<std::mutex>& lock);

    const PlaylistStore& store_;
    const QString path_;   // the file written
    QTimer* timer_ = nullptr;
    bool running_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Snapshot> pending_;   // guarded
    bool writing_ = false;              // guarded
    bool quit_ = false;                 // guarded
    std::optional<Snapshot> saved_;     // guarded: the list the file is known to hold
    std::optional<Stamp> stamp_;        // guarded: the file as it was then
    std::atomic<int> writes_{0};
    std::atomic<int> failures_{0};
    std::thread worker_;
};
