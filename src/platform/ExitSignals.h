#pragma once
// The signals that end a session: SIGTERM (the desktop at logout, a service manager),
// SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal closed). Their default action
// kills the program on the spot, with the playlist and settings unsaved; caught here,
// they become a Qt signal on the GUI thread, where the program runs its normal exit.
//
// The handler itself only writes one byte to a pipe (async-signal-safe); a
// QSocketNotifier on the thread that owns the watcher reads the pipe. A signal that
// arrives before a watcher exists waits in the pipe and is reported once one does.
// A second signal while the first one is still pending (the GUI thread is stuck and
// never read the pipe) takes the default action, so the program can always be ended.

#include <QObject>

class QSocketNotifier;

namespace platform {

// Installs the handlers, once per process; later calls only report the first result.
// False when the pipe or a handler could not be set up (the signals keep their
// default action then).
bool CatchExitSignals();

// Reports the caught signals on the thread it lives on. Needs the application object;
// installs the handlers when CatchExitSignals has not run. Only one watcher at a time.
class ExitSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit ExitSignalWatcher(QObject* parent = nullptr);
    ~ExitSignalWatcher() override;

signals:
    // One of the exit signals arrived (its number, such as SIGTERM).
    void exitRequested(int signalNumber);

private:
    void readPipe();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
