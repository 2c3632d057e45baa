#pragma once
// Small helpers of the engine tests: the player's alias, the test audio sink, waiting
// on the device, and child processes (Xvfb, PulseAudio) that end with the test.

#include <QProcess>
#include <QString>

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
