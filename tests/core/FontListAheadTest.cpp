// The GUI library's font list filled ahead on a thread: whether the configuration's
// warm-up runs or not, the filling ends (it waits for a running warm-up, never for
// one that was not started) and the list is there for the GUI thread.

#include "core/FontListAhead.h"
#include "platform/FontWarmUp.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(FontListAhead, EndsAndFillsTheListWithOrWithoutTheWarmUp)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "font_list_ahead_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    FillFontListAhead().join();   // no warm-up started: nothing to wait for
    platform::WarmUpFonts();
    platform::WarmUpFonts();          // once only
    FillFontListAhead().join();   // waits for the warm-up, then fills
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

}  // namespace
