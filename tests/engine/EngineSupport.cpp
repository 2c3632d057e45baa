#include "EngineSupport.h"

#include <QElapsedTimer>
#include <QThread>

void UseFakeAudioSink() { qputenv("TINDREL_AUDIO_SINK", "fakesink sync=true"); }

void SleepMs(int ms) { QThread::msleep(ulong(ms)); }

int64_t NowMs() {
    static QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
    return clock.elapsed();
}

bool WaitFor(const std::function<bool()>& cond, int timeoutMs) {
    const int64_t end = NowMs() + timeoutMs;
    while (!cond()) {
        if (NowMs() >= end) return cond();
        SleepMs(10);
    }
    return true;
}

ChildProcess::~ChildProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}
