// The wait for the font configuration's warm-up when none was started (a program that
// uses fonts without warming them up, as every test here does): it returns at once.
// The warm-up itself, and a wait for one that runs, are in tests/core/FontListAheadTest.

#include "platform/FontWarmUp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

TEST(FontWarmUp, AWaitWithNoWarmUpStartedReturns) {
    // Shared with the waiting thread, which outlives the test if the wait never returns.
    const auto returned = std::make_shared<std::atomic<bool>>(false);
    std::thread([returned] {
        platform::WaitForFontWarmUp();
        *returned = true;
    }).detach();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!*returned && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(*returned) << "WaitForFontWarmUp waited for a warm-up that was never started";
}

}  // namespace
