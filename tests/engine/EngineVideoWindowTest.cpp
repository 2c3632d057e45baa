// Video drawn into a window the test owns, on an X server of its own (Xvfb): the first
// two seconds of the test videos are solid red, so a pixel read back from the window
// shows whether a frame reached it. The sink must draw into the given window and open
// none of its own.

#include "EngineSupport.h"
#include "TestEnv.h"
#include "media/ModuleMCI.h"

#include <gtest/gtest.h>

#include <string>

// Xlib's macros (None, Bool, Status) clash with other headers: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class EngineVideoWindow : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        UseFakeAudioSink();
        // Xvfb picks a free display and writes its number to the given descriptor.
        QProcess& x = xvfb_.process();
        x.start("Xvfb", {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
        ASSERT_TRUE(x.waitForStarted(5000)) << "Xvfb does not start";
        QByteArray number;
        while (!number.contains('\n') && x.waitForReadyRead(10000)) number += x.readAllStandardOutput();
        ASSERT_TRUE(number.contains('\n')) << "Xvfb gave no display number";
        displayName_ = ":" + number.trimmed();
        qputenv("DISPLAY", displayName_);
        display_ = XOpenDisplay(displayName_.constData());
        ASSERT_NE(display_, nullptr);
        const int screen = DefaultScreen(display_);
        window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, 320, 240, 0,
                                      BlackPixel(display_, screen), BlackPixel(display_, screen));
        XMapWindow(display_, window_);
        XSync(display_, False);
    }
    void TearDown() override {
        MCI_Close(kAlias);   // the pipeline goes before the window
        if (display_) {
            XDestroyWindow(display_, window_);
            XCloseDisplay(display_);
        }
    }
    unsigned RootChildren() {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
        if (children) XFree(children);
        return count;
    }
    void ClearWindow() {   // back to its black background
        XClearWindow(display_, window_);
        XSync(display_, False);
    }
    // The colour at the middle of the window, as 0xRRGGBB.
    unsigned long CentrePixel() {
        XImage* image = XGetImage(display_, window_, 160, 120, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return pixel & 0xFFFFFF;
    }

    ChildProcess xvfb_;
    QByteArray displayName_;
    Display* display_ = nullptr;
    Window window_ = 0;
};

bool IsRed(unsigned long rgb) {
    return ((rgb >> 16) & 0xFF) > 200 && ((rgb >> 8) & 0xFF) < 60 && (rgb & 0xFF) < 60;
}

// Played at once after the open, and after a wait (the first play after a wait
// prerolls the track again).
TEST_P(EngineVideoWindow, AFrameIsDrawnIntoTheGivenWindow) {
    const unsigned before = RootChildren();
    EXPECT_FALSE(IsRed(CentrePixel()));
    for (const int waitMs : {0, 500}) {
        SCOPED_TRACE("play " + std::to_string(waitMs) + " ms after the open");
        ASSERT_EQ(MCI_Open(int32_t(window_), kAlias, TestEnv::media(GetParam()), "MPEGVideo"), "Success");
        EXPECT_EQ(MCI_VideoSize(kAlias, "cx"), 320);
        EXPECT_EQ(MCI_VideoSize(kAlias, "cy"), 240);
        SleepMs(waitMs);
        QString from = "0", to = "1500";
        ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
        unsigned long pixel = 0;
        EXPECT_TRUE(WaitFor([&] { return IsRed(pixel = CentrePixel()); }, 3000))
            << "centre pixel 0x" << std::hex << pixel;
        EXPECT_EQ(RootChildren(), before) << "the video sink opened a window of its own";
        ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 3000));
        EXPECT_EQ(MCI_Close(kAlias), "Success");
        ClearWindow();
    }
}

INSTANTIATE_TEST_SUITE_P(Videos, EngineVideoWindow, testing::Values("video-5s.mp4", "video-5s.mpg"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).find(".mp4") != std::string::npos ? "mp4" : "mpg";
                         });

}  // namespace
