#include "platform/ExitSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kExitSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeRead = -1;
int pipeWrite = -1;
// Set by the handler, cleared once the GUI thread has read the request.
std::atomic<bool> pending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler needs a lock-free flag");

extern "C" void OnExitSignal(int signalNumber) {
    if (pending.exchange(true)) {
        // The last request was never taken: end the way the signal would have.
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request; nothing is lost by dropping this byte.
    [[maybe_unused]] const ssize_t n = ::write(pipeWrite, &byte, 1);
    errno = savedErrno;
}

bool Install() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    pipeRead = fds[0];
    pipeWrite = fds[1];
    struct sigaction action {};
    action.sa_handler = OnExitSignal;
    sigemptyset(&action.sa_mask);
    for (const int s : kExitSignals) sigaddset(&action.sa_mask, s);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (const int s : kExitSignals) ok = ::sigaction(s, &action, nullptr) == 0 && ok;
    return ok;
}

}  // namespace

bool CatchExitSignals() {
    static const bool installed = Install();
    return installed;
}

ExitSignalWatcher::ExitSignalWatcher(QObject* parent) : QObject(parent) {
    if (!CatchExitSignals() || pipeRead < 0) return;
    notifier_ = new QSocketNotifier(pipeRead, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ExitSignalWatcher::readPipe);
}

ExitSignalWatcher::~ExitSignalWatcher() = default;

void ExitSignalWatcher::readPipe() {
    unsigned char bytes[16];
    int last = 0;
    ssize_t n;
    while ((n = ::read(pipeRead, bytes, sizeof bytes)) > 0) last = bytes[n - 1];
    pending = false;
    if (last != 0) emit exitRequested(last);
}

}  // namespace platform
