#pragma once
// Adding files to the playlist without holding up the windows: a folder or a drop of
// thousands of files lists, checks and titles its files on a thread of its own and the
// entries appear in slices, the windows answering input in between. Entries land in
// the order given; an add made while another runs goes behind it. No window involved.
//
// Threading: the public functions, the signals and the store belong to the GUI thread.
// One worker thread, started with the first add, lists folders (FolderFiles), checks
// that files exist (platform::FileExists) and reads titles (TrackTitle, in the language
// captured on the GUI thread when the add was made). Finished entries wait in a queue
// guarded by a mutex; the GUI thread takes them off in slices of at most kSlice entries,
// one slice per event, and appends them to the store. The store and the adder's
// counters are touched on the GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class PlaylistStore;

class PlaylistAdder : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlice = 512;   // entries appended per GUI event at most

    explicit PlaylistAdder(PlaylistStore& store, QObject* parent = nullptr);
    // Stops the worker; entries not yet appended are dropped (the store is not touched).
    ~PlaylistAdder() override;

    // Appends each path in the order given, titled by TrackTitle. With onlyExisting, a
    // path that names no existing file (folders do not count) is skipped silently.
    void addPaths(const QStringList& paths, bool onlyExisting);
    // Appends the folder's files (FolderFiles: regular and hidden files, sorted by name).
    void addFolder(const QString& folder);

    // An add is queued or running, or entries wait to be appended.
    bool busy() const { return busy_; }
    // Files handled (appended or skipped) and files known, over the adds made since the
    // adder was last idle. A folder's files count once it has been listed.
    int done() const { return done_; }
    int total() const { return total_; }

    // Ends the work at once (the exit): the entries whose titles are already read are
    // appended, the rest are dropped and the worker stops. A later add starts it again.
    void stop();

signals:
    // After every slice and whenever the total grows.
    void progress(int done, int total);
    // The adder became busy (an add was made while idle) or idle (all appended).
    void busyChanged(bool busy);

private:
    struct Job {
        QStringList paths;
        QString folder;        // a folder to list, when paths is empty
        bool onlyExisting = false;
        bool greek = false;
    };
    struct Entry {
        QString path;
        QString title;
    };

    void enqueue(Job job, int knownFiles);
    void run();                                  // worker thread
    void publish(std::deque<Entry>& batch, int skipped, int listed);   // worker thread
    void drain();                                // GUI thread: one slice
    void appendReady(std::deque<Entry>& entries);
    void setBusy(bool busy);
    void joinWorker();

    PlaylistStore& store_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;          // guarded
    std::deque<Entry> ready_;       // guarded
    int readySkipped_ = 0;          // guarded: skipped files not yet counted as done
    int readyListed_ = 0;           // guarded: files listed from folders, not yet in total_
    int running_ = 0;               // guarded: jobs queued or being worked on
    bool drainPosted_ = false;      // guarded
    bool quit_ = false;             // guarded
    std::atomic<bool> abandon_{false};   // the worker drops its job at the next file
    std::thread worker_;

    bool busy_ = false;
    int done_ = 0;
    int total_ = 0;
};
