// The GUI library's font list filled ahead on a thread, in the order of the program's
// start: the configuration's warm-up, the application object, then the filling. The
// filling waits for the warm-up (a second load beside it would do the same work again)
// and fills the list on its own thread, so that the GUI thread's first question about
// fonts finds it filled.
//
// The GUI library fills its list with FcFontList (the font configuration's one call that
// lists every font) and the warm-up loads the configuration with FcInit: this program
// defines both functions itself, so that the library's calls and the warm-up's come here
// first, note which thread made them and when, and go on to fontconfig's own.

#include "core/FontListAhead.h"
#include "platform/FontWarmUp.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct FontCalls {
    std::mutex mutex;
    std::condition_variable changed;
    std::thread::id guiThread;
    bool holdWarmUp = false;            // the warm-up's FcInit waits while this holds
    bool warmUpSeen = false;            // the first FcInit off the GUI thread came
    bool warmUpDone = false;            // ... and fontconfig's own FcInit returned
    struct Listing {
        std::thread::id thread;
        bool afterWarmUp;
    };
    std::vector<Listing> listings;      // every FcFontList
};

FontCalls& Calls() {
    static FontCalls calls;
    return calls;
}

template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The first FcInit made off the GUI thread is the warm-up's (the test starts it before
// any other thread that uses fonts).
extern "C" FcBool FcInit() {
    static const auto real = Real<FcBool (*)()>("FcInit");
    FontCalls& calls = Calls();
    bool warmUp = false;
    {
        std::unique_lock lock(calls.mutex);
        if (!calls.warmUpSeen && std::this_thread::get_id() != calls.guiThread) {
            calls.warmUpSeen = warmUp = true;
            calls.changed.notify_all();
            calls.changed.wait(lock, [&calls] { return !calls.holdWarmUp; });
        }
    }
    const FcBool result = real();
    if (warmUp) {
        const std::lock_guard lock(calls.mutex);
        calls.warmUpDone = true;
        calls.changed.notify_all();
    }
    return result;
}

extern "C" FcFontSet* FcFontList(FcConfig* config, FcPattern* pattern, FcObjectSet* objects) {
    static const auto real = Real<FcFontSet* (*)(FcConfig*, FcPattern*, FcObjectSet*)>("FcFontList");
    FontCalls& calls = Calls();
    {
        const std::lock_guard lock(calls.mutex);
        calls.listings.push_back({std::this_thread::get_id(), calls.warmUpDone});
        calls.changed.notify_all();
    }
    return real(config, pattern, objects);
}

namespace {

TEST(FontListAhead, FillsTheListOnItsThreadOnceTheWarmUpHasEnded) {
    // Before the first thread: the environment is not written beside a reader.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FontCalls& calls = Calls();
    ASSERT_NE(Real<void (*)()>("FcFontList"), nullptr) << "the GUI library's font configuration is not fontconfig";
    {
        const std::lock_guard lock(calls.mutex);
        calls.guiThread = std::this_thread::get_id();
        calls.holdWarmUp = true;
    }
    platform::WarmUpFonts();
    platform::WarmUpFonts();   // once only
    {
        std::unique_lock lock(calls.mutex);
        ASSERT_TRUE(calls.changed.wait_for(lock, std::chrono::seconds(30), [&calls] { return calls.warmUpSeen; }))
            << "the warm-up never loaded the configuration";
    }

    int argc = 1;
    char name[] = "font_list_ahead_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    {
        const std::lock_guard lock(calls.mutex);
        ASSERT_TRUE(calls.listings.empty()) << "the application object filled the list itself";
    }

    std::jthread filling = FillFontListAhead();
    {
        // A filling that went ahead without waiting lists the fonts now; one that waits
        // does nothing until the warm-up is let go.
        std::unique_lock lock(calls.mutex);
        calls.changed.wait_for(lock, std::chrono::milliseconds(300), [&calls] { return !calls.listings.empty(); });
        calls.holdWarmUp = false;
        calls.changed.notify_all();
    }
    ASSERT_TRUE(filling.joinable()) << "no filling thread";
    filling.join();
    platform::WaitForFontWarmUp();

    std::vector<FontCalls::Listing> byFilling;
    {
        const std::lock_guard lock(calls.mutex);
        byFilling = calls.listings;
        EXPECT_TRUE(calls.warmUpDone);
    }
    ASSERT_FALSE(byFilling.empty()) << "the filling ended without filling the list";
    for (const FontCalls::Listing& listing : byFilling) {
        EXPECT_NE(listing.thread, calls.guiThread) << "the list was filled on the GUI thread";
        EXPECT_TRUE(listing.afterWarmUp) << "the list was filled beside the warm-up, not after it";
    }

    // The GUI thread finds the list filled: no listing of its own.
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    const std::lock_guard lock(calls.mutex);
    EXPECT_EQ(calls.listings.size(), byFilling.size()) << "the GUI thread filled the list again";
}

}  // namespace
