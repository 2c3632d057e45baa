/*
 * Checks how program arguments become one text, how quotes come off a path and when a text asks
 * for a hidden start. The joining and hidden-start cases use real files from TestEnv, because the
 * result depends on whether a text names an existing file. The second argument of JoinCommandLine
 * is the folder against which relative paths are resolved.
 */
#include "core/CommandLine.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, JoinsArgumentsBySpacesAndKeepsTwoPathsAsOneText) {
    TestEnv env;
    const QString a = env.writeFile("a b.mp3", "x");
    EXPECT_EQ(JoinCommandLine({a}, "/"), a);   // one argument with a blank arrives whole
    EXPECT_EQ(JoinCommandLine({a, a}, "/"), a + " " + a);
    EXPECT_EQ(JoinCommandLine({}, "/"), QString());
    EXPECT_EQ(JoinCommandLine({"--hidden"}, env.root()), "--hidden");
}

TEST(CommandLine, MakesAnExistingRelativePathAbsolute) {
    TestEnv env;
    const QString file = env.writeFile("music/song.mp3", "x");
    EXPECT_EQ(JoinCommandLine({"music/song.mp3"}, env.root()), file);
    EXPECT_EQ(JoinCommandLine({"./music/../music/song.mp3"}, env.root()), file);
    EXPECT_EQ(JoinCommandLine({"\"music/song.mp3\""}, env.root()), file);   // quotes dropped with it
    // A relative text naming nothing is handed on as it stands.
    EXPECT_EQ(JoinCommandLine({"music/none.mp3"}, env.root()), "music/none.mp3");
}

// At most one quote goes from each end, so doubled quotes around /x leave one pair. A lone quote
// gives an empty path.
TEST(CommandLine, StripsOneLeadingAndOneTrailingQuote) {
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {"\"/a b/c.mp3\"", "/a b/c.mp3"}, {"\"/a.mp3", "/a.mp3"}, {"/a.mp3\"", "/a.mp3"},
        {"/a.mp3", "/a.mp3"},             {"\"\"", ""},           {"\"", ""},
        {"\"\"/x\"\"", "\"/x\""},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandLinePath(c.text), QString::fromUtf8(c.path)) << c.text;
}

TEST(CommandLine, HiddenStartNeedsASwitchThatNamesNoFile) {
    TestEnv env;
    // The file exists, so its leading dash must not make it a switch.
    const QString dashFile = env.writeFile("-odd.mp3", "x");
    const struct {
        QString text;
        bool hidden;
    } cases[] = {
        {"--hidden", true},
        {"  -h", true},
        {"/no/such/file.mp3", false},   // holds "/" but is a path, not a switch
        {"", false},
        {"song.mp3", false},
        {dashFile, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsHiddenStart(c.text), c.hidden) << c.text.toStdString();
}

}  // namespace
