/*
 * Checks both ends of passing start arguments to a player that is already running. On the sending
 * side the arguments become one text, or lines with one path each, and relative names are resolved
 * against the folder given as second parameter. On the receiving side the lines are read back into
 * a request of one of three kinds. Tests that depend on a file being there create it in a private
 * TestEnv folder, since its existence changes the result.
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

TEST(CommandLine, StripsOneLeadingAndOneTrailingQuote) {
    // At most one quote goes from each end, so doubled quotes around /x leave one pair, and a text
    // that is a single quote ends up empty.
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
    // The text tested is the full path, so the dash follows a slash and must not count as a
    // switch, while blanks before "-h" do no harm.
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

// A selection of files from the desktop (%F gives one argument a file) becomes a path a
// line; one argument, or arguments that together name one file, stay the designed one
// line; "--enqueue" leads its own lines; file:// URIs become paths.
TEST(CommandLine, HandOffLinesKeepEveryFileOfASelection) {
    TestEnv env;
    const QString r = env.root();
    env.writeFile("a.mp3", "x");
    env.writeFile("b c.mp3", "x");
    env.writeFile("Μουσική/τραγούδι.mp3", "x");
    // "b" and "c.mp3" become one line because "b c.mp3" exists; in the "--enqueue" case with a
    // third argument the same two words give two absolute lines, though neither names a file. A
    // lone missing name stays as typed, but in a selection it is made absolute and its "." and
    // ".." are resolved. %20 is decoded in a file URI, a malformed escape such as %zz is kept.
    const struct {
        QStringList arguments;
        QStringList lines;
    } cases[] = {
        {{}, {""}},
        {{"--hidden"}, {"--hidden"}},
        {{"a.mp3"}, {r + "/a.mp3"}},
        {{"none.mp3"}, {"none.mp3"}},                          // one text as it stands
        {{"b", "c.mp3"}, {r + "/b c.mp3"}},                    // together they name one file
        {{"a.mp3", "b c.mp3"}, {r + "/a.mp3", r + "/b c.mp3"}},
        {{"b c.mp3", "a.mp3", "a.mp3"}, {r + "/b c.mp3", r + "/a.mp3", r + "/a.mp3"}},   // order and repeats kept
        {{r + "/a.mp3", "./x/../none.mp3"}, {r + "/a.mp3", r + "/none.mp3"}},
        {{"\"a.mp3\"", "\"b c.mp3\""}, {r + "/a.mp3", r + "/b c.mp3"}},
        {{"file://" + r + "/b%20c.mp3"}, {r + "/b c.mp3"}},
        {{"file://localhost" + r + "/%CE%9C%CE%BF%CF%85%CF%83%CE%B9%CE%BA%CE%AE/%CF%84%CF%81%CE%B1%CE%B3%CE%BF%CF%8D%CE%B4%CE%B9.mp3",
          "FILE://" + r + "/a.mp3"},
         {r + "/Μουσική/τραγούδι.mp3", r + "/a.mp3"}},
        {{"file://" + r + "/100%zz.mp3", "http://host/a.mp3"}, {r + "/100%zz.mp3", "http://host/a.mp3"}},
        {{"--enqueue"}, {"--enqueue"}},
        {{"--enqueue", "a.mp3"}, {"--enqueue", r + "/a.mp3"}},
        {{"--enqueue", "b", "c.mp3", "file://" + r + "/a.mp3"}, {"--enqueue", r + "/b", r + "/c.mp3", r + "/a.mp3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(HandOffLines(c.arguments, r), c.lines) << c.arguments.join('|').toStdString();
}

TEST(CommandLine, HandOffLinesSayWhatTheRunningCopyDoes) {
    using Kind = HandOffRequest::Kind;
    // The first line and the count decide. One line, or none, is a CommandLine; two or more are a
    // Replace, with blank lines dropped. A leading "--enqueue" wins over the count: alone it is
    // still an Enqueue, with no paths.
    const struct {
        QStringList lines;
        Kind kind;
        QString text;
        QStringList paths;
    } cases[] = {
        {{}, Kind::CommandLine, "", {}},
        {{""}, Kind::CommandLine, "", {}},
        {{"/a.mp3"}, Kind::CommandLine, "/a.mp3", {}},
        {{"--hidden"}, Kind::CommandLine, "--hidden", {}},
        {{"/a.mp3", "/b.mp3"}, Kind::Replace, "", {"/a.mp3", "/b.mp3"}},
        {{"/a.mp3", "", "/b.mp3"}, Kind::Replace, "", {"/a.mp3", "/b.mp3"}},
        {{"--enqueue"}, Kind::Enqueue, "", {}},
        {{"--enqueue", "/a.mp3"}, Kind::Enqueue, "", {"/a.mp3"}},
        {{"--enqueue", "/b.mp3", "/a.mp3"}, Kind::Enqueue, "", {"/b.mp3", "/a.mp3"}},
    };
    for (const auto& c : cases) {
        const HandOffRequest r = ParseHandOffLines(c.lines);
        EXPECT_EQ(r.kind, c.kind) << c.lines.join('|').toStdString();
        EXPECT_EQ(r.text, c.text) << c.lines.join('|').toStdString();
        EXPECT_EQ(r.paths, c.paths) << c.lines.join('|').toStdString();
    }
}

}  // namespace
