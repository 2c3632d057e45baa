#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace platform {
namespace {

// Joined at exit, so the process never ends under a thread still reading files.
struct WarmUp {
    std::thread thread;
    ~WarmUp() {
        if (thread.joinable()) thread.join();
    }
};

}  // namespace

void WarmUpFonts() {
    static WarmUp warmUp;
    if (warmUp.thread.joinable()) return;
    // FcInit is atomic: whichever thread finishes first installs the configuration.
    warmUp.thread = std::thread([] { FcInit(); });
}

}  // namespace platform
