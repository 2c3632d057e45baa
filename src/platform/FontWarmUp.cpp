#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// Joined at exit, so the process never ends under a thread still reading files.
struct WarmUp {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable loaded;
    bool started = false;
    bool done = false;
    ~WarmUp() {
        if (thread.joinable()) thread.join();
    }
};

WarmUp& TheWarmUp() {
    static WarmUp warmUp;
    return warmUp;
}

}  // namespace

void WarmUpFonts() {
    WarmUp& warmUp = TheWarmUp();
    const std::lock_guard<std::mutex> lock(warmUp.mutex);
    if (warmUp.started) return;
    warmUp.started = true;
    // FcInit is atomic: whichever thread finishes first installs the configuration.
    warmUp.thread = std::thread([&warmUp] {
        FcInit();
        const std::lock_guard<std::mutex> done(warmUp.mutex);
        warmUp.done = true;
        warmUp.loaded.notify_all();
    });
}

void WaitForFontWarmUp() {
    WarmUp& warmUp = TheWarmUp();
    std::unique_lock<std::mutex> lock(warmUp.mutex);
    warmUp.loaded.wait(lock, [&warmUp] { return !warmUp.started || warmUp.done; });
}

}  // namespace platform
