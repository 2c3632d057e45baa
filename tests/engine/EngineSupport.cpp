/*
 * Timing, child-process and audio-server support for tests that drive real programs. WaitFor
 * measures its deadline with NowMs and sleeps between polls. PulseServer::Start uses it to wait
 * for the socket of the daemon held in a ChildProcess, then points PULSE_SERVER at that socket.
 * Pactl talks to the same socket_, so Start has to succeed first.
 */
#include "EngineSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

void UseFakeAudioSink() { qputenv("TINDREL_AUDIO_SINK", "fakesink sync=true"); }

void SleepMs(int ms) { QThread::msleep(ulong(ms)); }

// The clock starts at the first call, so only differences between two results mean anything.
int64_t NowMs() {
    static QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
    return clock.elapsed();
}

bool WaitFor(const std::function<bool()>& cond, int timeoutMs) {
    const int64_t end = NowMs() + timeoutMs;
    while (!cond()) {
        // One last check, so a condition that came true during the final sleep still counts.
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

PulseServer::~PulseServer() {
    // Runs before server_ is destroyed, so the variable is gone by the time the daemon is
    // terminated.
    if (!socket_.isEmpty()) qunsetenv("PULSE_SERVER");
}

bool PulseServer::Start(const QString& folder, QString& error) {
    QDir().mkpath(folder + "/run");
    QDir().mkpath(folder + "/state");
    socket_ = folder + "/socket";
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("HOME", folder);
    e.insert("PULSE_RUNTIME_PATH", folder + "/run");
    e.insert("PULSE_STATE_PATH", folder + "/state");
    QProcess& p = server_.process();
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start("pulseaudio", {
        "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
        "--load=module-null-sink sink_name=test rate=44100 channels=2 norewinds=1",
        "--load=module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1"});
    if (!p.waitForStarted(5000)) {
        error = "pulseaudio does not start";
        return false;
    }
    // A started process does not yet accept clients; the socket appears only once the daemon has
    // loaded its protocol module.
    if (!WaitFor([&] { return QFileInfo::exists(socket_); }, 10000)) {
        error = "no PulseAudio socket";
        return false;
    }
    qputenv("PULSE_SERVER", ("unix:" + socket_).toUtf8());
    return true;
}

QString PulseServer::Pactl(const QStringList& args) {
    QProcess p;
    p.start("pactl", QStringList{"--server=unix:" + socket_} + args);
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
