#pragma once
// Small helpers of the engine tests: the player's alias, the test audio sink, waiting
// on the device, child processes (Xvfb, PulseAudio) that end with the test, and a
// private PulseAudio server.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

inline const QString kAlias = QStringLiteral("ToTrexonTragoydi");

// Plays audio in real time into nothing ("fakesink sync=true").
void UseFakeAudioSink();

// Polls cond every 10 ms until it holds or timeoutMs pass; returns its last value.
bool WaitFor(const std::function<bool()>& cond, int timeoutMs);
void SleepMs(int ms);
int64_t NowMs();   // a monotonic clock

// A child process that is ended (terminate, then kill) when the object goes.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    QProcess& process() { return process_; }
private:
    QProcess process_;
};

// A PulseAudio server of the test's own with one null sink ("test"), on a socket below
// folder; PULSE_SERVER points at it while the object lives. Start() returns false (and
// why in error) when it does not come up.
class PulseServer {
public:
    ~PulseServer();
    bool Start(const QString& folder, QString& error);
    QString Pactl(const QStringList& args);   // pactl's output
private:
    QString socket_;
    ChildProcess server_;
};
