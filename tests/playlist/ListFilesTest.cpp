// List files: the ".list" format written and read back, the M3U and PLS readers, line
// ends, byte-order marks, text encodings, path lines, and the playlist left as it was
// whenever a file is not recognised or cannot be read to its end.

#include "playlist/ListFiles.h"

#include "TestEnv.h"
#include "platform/CodePage.h"
#include "playlist/ListFileText.h"
#include "playlist/PlaylistStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {
// A file that cannot be opened gives "<unreadable>", not an empty array, so a missing file is
// never taken for one that exists and is empty.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Bare titles, without the "1. " number that line() and lines() put in front, so they can be
// compared with the title columns of the tables below.
QStringList Titles(const PlaylistStore& store) {
    QStringList titles;
    for (int i = 0; i < store.count(); ++i) titles << store.title(i);
    return titles;
}

// A playlist that a failed read must leave exactly as it was.
void FillBefore(PlaylistStore& store) {
    store.append("/before/one.mp3", "One");
    store.append("/before/two.mp3", "Two");
}

void ExpectUntouched(const PlaylistStore& store) {
    // The literals repeat what FillBefore() appends, so the two change together. Comparing lines()
    // checks the numbers and the order as well as the titles.
    EXPECT_EQ((QStringList{"1. One", "2. Two"}), store.lines());
    EXPECT_EQ((QStringList{"/before/one.mp3", "/before/two.mp3"}), store.paths());
}

// Base of every fixture here. GoogleTest builds a new object for each test, so each one starts
// with its own environment and an empty playlist.
class ListFiles : public ::testing::Test {
protected:
    TestEnv env;
    PlaylistStore store;
    // A list file in <root>/lists; its folder is the base of relative paths.
    QString list(const QByteArray& bytes, const QString& name = "x.list") {
        // Calls that leave the name out all write lists/x.list, so a second one replaces the
        // first. A test that needs two lists at the same time must name them.
        return env.writeFile("lists/" + name, bytes);
    }
    // Must stay the folder that list() writes to: the tables' "@/" paths are expanded with it.
    QString folder() const { return env.root() + "/lists"; }
};

TEST_F(ListFiles, SaveWritesTheFormatAndReadsBackTheSame) {
    store.append("/music/Song1.mp3", "Band1 - Song1");
    store.append("/other/Track2.wav", "Live: 1999, Remaster");
    store.append("http://radio.example/stream", QString::fromUtf8("Ελληνικά τραγούδια"));
    const QString path = env.root() + "/saved.list";
    ASSERT_TRUE(SaveList(store, path));
    // The whole file is compared, not just its entries: the header, then a title line and a path
    // line for each entry, CRLF after every line, UTF-8 with no byte-order mark, and no entry
    // numbers.
    EXPECT_EQ(QByteArray("#EXTM2U\r\n"
                         "#EXTINF:Band1 - Song1\r\n/music/Song1.mp3\r\n"
                         "#EXTINF:Live: 1999, Remaster\r\n/other/Track2.wav\r\n"
                         "#EXTINF:") + QString::fromUtf8("Ελληνικά τραγούδια").toUtf8() +
                  "\r\nhttp://radio.example/stream\r\n",
              ReadBytes(path));

    // A second, empty store takes the file, so what is compared can only have come from the disk.
    PlaylistStore back;
    LoadList(back, path);
    EXPECT_EQ(store.lines(), back.lines());
    EXPECT_EQ(store.paths(), back.paths());
}

TEST_F(ListFiles, PathsAndTitlesThatWouldBreakTheLinesRoundTrip) {
    // A path has to come back exactly, or it names another file. A title is only shown, so each
    // break character turns into one blank: "\r\n" becomes the two blanks in "Title  with break".
    store.append("/music/two\nlines.mp3", "Title\r\nwith break");
    // The reader drops blanks at the end of a plain path line (see TrailingBlanksOfPaths), so this
    // path survives only if the writer treats it specially.
    store.append("/music/ends in blank ", "Plain");
    // The percent sign here must not be read as the start of an escape such as %20, which the
    // reader decodes in file: addresses.
    store.append("/music/100%.mp3", "Percent");
    const QString path = env.root() + "/odd.list";
    ASSERT_TRUE(SaveList(store, path));
    PlaylistStore back;
    ASSERT_TRUE(ReadM3UList(back, path));
    EXPECT_EQ(store.paths(), back.paths());
    EXPECT_EQ((QStringList{"Title  with break", "Plain", "Percent"}), Titles(back));
}

// Saving an empty playlist reports success yet writes nothing: an existing list keeps its entries
// and a new one is not created. ListAutoSave differs here, as it writes an emptied list as a bare
// header.
TEST_F(ListFiles, SaveOfAnEmptyPlaylistLeavesTheOldFile) {
    const QString path = list("#EXTM2U\r\n#EXTINF:Old\r\n/old.mp3\r\n");
    EXPECT_TRUE(SaveList(store, path));
    EXPECT_EQ(QByteArray("#EXTM2U\r\n#EXTINF:Old\r\n/old.mp3\r\n"), ReadBytes(path));
    EXPECT_TRUE(SaveList(store, env.root() + "/never.list"));
    EXPECT_FALSE(QFile::exists(env.root() + "/never.list"));
}

TEST_F(ListFiles, SaveReplacesAReadOnlyFileAndFailsCleanly) {
    store.append("/new.mp3", "New");
    const QString path = list("#EXTM2U\r\n#EXTINF:Old\r\n/old.mp3\r\n");
    // Takes the write permission from everyone, the owner included, so the save succeeds only if
    // it does not depend on opening the old file for writing.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_TRUE(SaveList(store, path));
    EXPECT_EQ(QByteArray("#EXTM2U\r\n#EXTINF:New\r\n/new.mp3\r\n"), ReadBytes(path));

    // The missing folder is not created on the way; the save just reports failure.
    EXPECT_FALSE(SaveList(store, env.root() + "/no such folder/x.list"));
    // A folder already holds the target's name. The save has to fail, and the folder has to be
    // still there afterwards.
    QDir(env.root()).mkpath("a folder.list");
    EXPECT_FALSE(SaveList(store, env.root() + "/a folder.list"));
    EXPECT_TRUE(QFileInfo(env.root() + "/a folder.list").isDir());
    // No temporary file is left beside the list.
    EXPECT_EQ(QStringList{"x.list"}, QDir(folder()).entryList(QDir::Files | QDir::Hidden));
}

// Saving and loading must resolve the empty path in the same way. The file check between them pins
// the place, since a matching mistake in both would still read back correctly.
TEST_F(ListFiles, EmptyPathMeansTheDefaultList) {
    EXPECT_EQ(env.appDir() + "/Default.list", DefaultListPath());
    store.append("/a.mp3", "A");
    ASSERT_TRUE(SaveList(store, ""));
    EXPECT_TRUE(QFile::exists(env.appDir() + "/Default.list"));
    PlaylistStore back;
    LoadList(back, "");
    EXPECT_EQ(store.lines(), back.lines());
}

struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters and digits.
    const char* name;
    QByteArray bytes;
    QStringList titles;
    QStringList paths;   // "@/" stands for the list's own folder
};
// GoogleTest finds this by the type of its argument. Without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }


// Adds only the parameter interface. TestWithParam would bring in ::testing::Test a second time,
// beside the one ListFiles already has.
class M3UReading : public ListFiles, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(M3UReading, TitlesAndPaths) {
    const ReadCase& c = GetParam();
    const QString path = list(c.bytes);
    // The store starts with two entries, so the comparisons below also prove that a successful
    // read replaces the playlist and does not append to it.
    FillBefore(store);
    ASSERT_TRUE(ReadM3UList(store, path));
    QStringList paths;
    // mid(1) drops the "@" and keeps the slash: "@/../c.mp3" becomes "<root>/lists/../c.mp3". The
    // ".." stays, because the reader joins paths without tidying them.
    for (const QString& p : c.paths) paths << (p.startsWith("@/") ? folder() + p.mid(1) : p);
    EXPECT_EQ(c.titles, Titles(store));
    EXPECT_EQ(paths, store.paths());
    // Numbers start again at 1 after the replacement. The checks above do not stop the test when
    // the counts differ, so value() is used: it gives an empty string past the end where an index
    // would be out of range.
    for (int i = 0; i < store.count(); ++i)
        EXPECT_EQ(QString::number(i + 1) + ". " + c.titles.value(i), store.line(i));
}

// A QByteArray and not a plain literal, so that + can join it to the text that follows in the
// tables.
const QByteArray kBom = "\xEF\xBB\xBF";

// After the header, lines are taken in pairs, title then path, and a blank line counts as one of
// them. The header picks where the title starts: for "#EXTINF:Live: 1999, x", #EXTM2U cuts after
// the first colon and gives "Live: 1999, x", while #EXTM3U cuts after the first comma and gives "
// x". With no such mark the whole line is the title. A title with no path line after it is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, M3UReading,
    ::testing::Values(
        ReadCase{"ListColonOnlyFirst", "#EXTM2U\r\n#EXTINF:Live: 1999, x\r\n/a.mp3\r\n", {"Live: 1999, x"}, {"/a.mp3"}},
        ReadCase{"M3UCommaFirst", "#EXTM3U\r\n#EXTINF:Live: 1999, x\r\n/a.mp3\r\n", {" x"}, {"/a.mp3"}},
        ReadCase{"M3UDuration", "#EXTM3U\r\n#EXTINF:215,Artist - Song\r\n/a.mp3\r\n", {"Artist - Song"}, {"/a.mp3"}},
        ReadCase{"M3UNoComma", "#EXTM3U\r\n#EXTINF:215\r\n/a.mp3\r\n", {"#EXTINF:215"}, {"/a.mp3"}},
        ReadCase{"ListNoColon", "#EXTM2U\r\nJust a title\r\n/a.mp3\r\n", {"Just a title"}, {"/a.mp3"}},
        ReadCase{"HeaderLowerCase", "#extm3u\r\n#EXTINF:1,A\r\n/a.mp3\r\n", {"A"}, {"/a.mp3"}},
        ReadCase{"HeaderBlanks", "   #EXTM2U  \r\n#EXTINF:A\r\n/a.mp3\r\n", {"A"}, {"/a.mp3"}},
        ReadCase{"HeaderOnly", "#EXTM3U\r\n", {}, {}},
        ReadCase{"NoExtinfTakenInPairs", "#EXTM3U\r\n/1.mp3\r\n/2.mp3\r\n/3.mp3\r\n/4.mp3\r\n",
                 {"/1.mp3", "/3.mp3"}, {"/2.mp3", "/4.mp3"}},
        ReadCase{"BlankLinesCount", "#EXTM3U\r\n\r\n/a.mp3\r\n#EXTINF:1,B\r\n\r\n", {"", "B"}, {"/a.mp3", ""}},
        ReadCase{"LoneTitleDropped", "#EXTM2U\r\n#EXTINF:A\r\n/a.mp3\r\n#EXTINF:B\r\n", {"A"}, {"/a.mp3"}},
        ReadCase{"LoneTitleNoLineEnd", "#EXTM2U\r\n#EXTINF:A\r\n/a.mp3\r\n#EXTINF:B", {"A"}, {"/a.mp3"}},
        ReadCase{"LastLineWithoutEnd", "#EXTM2U\r\n#EXTINF:A\r\n/a.mp3", {"A"}, {"/a.mp3"}},
        ReadCase{"LfOnly", "#EXTM2U\n#EXTINF:A\n/a.mp3\n#EXTINF:B\n/b.mp3\n", {"A", "B"}, {"/a.mp3", "/b.mp3"}},
        ReadCase{"CrOnly", "#EXTM2U\r#EXTINF:A\r/a.mp3\r#EXTINF:B\r/b.mp3\r", {"A", "B"}, {"/a.mp3", "/b.mp3"}},
        ReadCase{"MixedEnds", "#EXTM2U\n#EXTINF:A\r\n/a.mp3\r#EXTINF:B\n/b.mp3", {"A", "B"}, {"/a.mp3", "/b.mp3"}},
        ReadCase{"CrCrIsABlankLine", "#EXTM3U\r\r/a.mp3\r\n", {""}, {"/a.mp3"}},
        ReadCase{"Bom", kBom + "#EXTM3U\r\n#EXTINF:1,A\r\n/a.mp3\r\n", {"A"}, {"/a.mp3"}},
        ReadCase{"TrailingBlanksOfPaths", "#EXTM2U\r\n#EXTINF:A  \r\n/a b.mp3   \r\n", {"A  "}, {"/a b.mp3"}},
        ReadCase{"RelativePaths", "#EXTM2U\r\n#EXTINF:A\r\na.mp3\r\n#EXTINF:B\r\nsub/b.mp3\r\n#EXTINF:C\r\n../c.mp3\r\n",
                 {"A", "B", "C"}, {"@/a.mp3", "@/sub/b.mp3", "@/../c.mp3"}},
        ReadCase{"WindowsPathIsRelative", "#EXTM2U\r\n#EXTINF:A\r\nC:\\Music\\a.mp3\r\n", {"A"}, {"@/C:\\Music\\a.mp3"}},
        ReadCase{"FileUris",
                 "#EXTM3U\r\n#EXTINF:1,A\r\nfile:///music/My%20Song%23.mp3\r\n#EXTINF:1,B\r\nfile://localhost/m/b.mp3\r\n"
                 "#EXTINF:1,C\r\nFILE:///m/%CE%9D%C3%A9o.mp3\r\n#EXTINF:1,D\r\nfile:/m/d#1.mp3\r\n",
                 {"A", "B", "C", "D"},
                 {"/music/My Song#.mp3", "/m/b.mp3", QString::fromUtf8("/m/Νéo.mp3"), "/m/d#1.mp3"}},
        ReadCase{"OtherUrisStay",
                 "#EXTM3U\r\n#EXTINF:1,A\r\nhttp://radio.example:8000/live?x=1\r\n#EXTINF:1,B\r\nfile://server/share/b.mp3\r\n"
                 "#EXTINF:1,C\r\nmms://host/c\r\n",
                 {"A", "B", "C"}, {"http://radio.example:8000/live?x=1", "file://server/share/b.mp3", "mms://host/c"}},
        // A NUL would cut the name short to another file's: the line stays as written,
        // which names no file.
        ReadCase{"FileUriWithNulNamesNoFile", "#EXTM3U\r\n#EXTINF:1,A\r\nfile:///music/t5.mp3%00/etc/passwd\r\n",
                 {"A"}, {"file:///music/t5.mp3%00/etc/passwd"}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Lists without a header, as most programs write M3U: one path a line, read by
// LoadList for a file named ".m3u" or ".m3u8". Each case is a real file on disk.
struct PlainCase {
    const char* name;
    // The ending matters, not just the name: ".m3u8" fixes the encoding as UTF-8, while ".m3u"
    // lets the bytes decide.
    const char* fileName;
    QByteArray bytes;
    QStringList titles;
    QStringList paths;   // "@/" stands for the list's own folder
};
void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

class PlainM3UReading : public ListFiles, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainM3UReading, OnePathALine) {
    const PlainCase& c = GetParam();
    const QString path = list(c.bytes, QString::fromUtf8(c.fileName));
    FillBefore(store);
    // Goes through LoadList, so the choice of the headerless reader is tested along with the
    // reading itself.
    LoadList(store, path);
    QStringList paths;
    for (const QString& p : c.paths) paths << (p.startsWith("@/") ? folder() + p.mid(1) : p);
    EXPECT_EQ(paths, store.paths());
    // With no title lines, the title comes from the path: its last part without the ending, so
    // "/m/one.mp3" gives "one". An address that ends in a slash has no last part and is shown
    // whole.
    EXPECT_EQ(c.titles, Titles(store));
    for (int i = 0; i < store.count(); ++i)
        EXPECT_EQ(QString::number(i + 1) + ". " + c.titles.value(i), store.line(i));
}

const QByteArray kGreekUtf8 = QString::fromUtf8("Καφές").toUtf8();
// In UTF-8 the byte E9 opens a three-byte sequence. Whatever follows it in these tests is no
// continuation byte, so the text is malformed.
const QByteArray kLatin1Bytes = "Caf\xE9";   // not UTF-8

// Unlike in lists with a header, blank lines and lines starting with "#" are skipped here, even
// behind leading blanks, and paths lose blanks on both sides: "\t/m/two.mp3  " gives "/m/two.mp3".
INSTANTIATE_TEST_SUITE_P(
    Table, PlainM3UReading,
    ::testing::Values(
        PlainCase{"Lf", "a.m3u", "/m/one.mp3\n/m/two.ogg\n", {"one", "two"}, {"/m/one.mp3", "/m/two.ogg"}},
        PlainCase{"CrLf", "a.m3u", "/m/one.mp3\r\n/m/two.ogg\r\n", {"one", "two"}, {"/m/one.mp3", "/m/two.ogg"}},
        PlainCase{"NoLastLineEnd", "a.m3u", "/m/one.mp3\r\n/m/two.ogg", {"one", "two"}, {"/m/one.mp3", "/m/two.ogg"}},
        PlainCase{"Bom", "a.m3u8", kBom + "/m/one.mp3\r\n", {"one"}, {"/m/one.mp3"}},
        PlainCase{"BomInM3u", "a.m3u", kBom + "/m/one.mp3\n", {"one"}, {"/m/one.mp3"}},
        PlainCase{"Relative", "a.m3u", "one.mp3\nsub/two.mp3\n../three.mp3\n", {"one", "two", "three"},
                  {"@/one.mp3", "@/sub/two.mp3", "@/../three.mp3"}},
        PlainCase{"Uris", "a.m3u8",
                  "file:///m/My%20Song%23.mp3\nfile://localhost/m/b.mp3\nhttp://radio.example/live\n",
                  {"My Song#", "b", "live"}, {"/m/My Song#.mp3", "/m/b.mp3", "http://radio.example/live"}},
        PlainCase{"AddressWithoutName", "a.m3u", "http://radio.example/\n", {"http://radio.example/"},
                  {"http://radio.example/"}},
        PlainCase{"CommentsAndBlankLinesSkipped", "a.m3u",
                  "# made by hand\r\n\r\n/m/one.mp3\r\n   \r\n  #PLAYLIST:x\r\n\t/m/two.mp3  \r\n#/m/not.mp3\r\n",
                  {"one", "two"}, {"/m/one.mp3", "/m/two.mp3"}},
        PlainCase{"GreekNamesUtf8", "a.m3u", "/μουσική/" + kGreekUtf8 + ".mp3\r\n" + kGreekUtf8 + " 2.mp3\r\n",
                  {QString::fromUtf8("Καφές"), QString::fromUtf8("Καφές 2")},
                  {QString::fromUtf8("/μουσική/Καφές.mp3"), QString::fromUtf8("@/Καφές 2.mp3")}},
        PlainCase{"GreekListName", "λίστα.M3U8", "/m/" + kGreekUtf8 + ".mp3\n", {QString::fromUtf8("Καφές")},
                  {QString::fromUtf8("/m/Καφές.mp3")}},
        // ".m3u8" is UTF-8 whatever its bytes: a malformed byte becomes U+FFFD rather
        // than a letter of the ANSI code page.
        PlainCase{"M3u8NeverAnsi", "a.m3u8", "/m/" + kLatin1Bytes + ".mp3\n", {"Caf\xEF\xBF\xBD"},
                  {"/m/Caf\xEF\xBF\xBD.mp3"}}),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

TEST_F(ListFiles, PlainM3UInTheAnsiCodePageWhenNotUtf8) {
    LoadList(store, list("/m/" + kLatin1Bytes + ".mp3\r\n", "a.m3u"));
    // The expected text comes from FromAnsi() and not from a fixed letter, so the test holds
    // whatever code page that function uses.
    EXPECT_EQ((QStringList{"/m/" + platform::FromAnsi(kLatin1Bytes) + ".mp3"}), store.paths());
}

TEST_F(ListFiles, M3u8WithAHeaderIsUtf8Too) {
    // The same bytes are read under two names; only the ending changes the title, from a
    // replacement character to a letter of the ANSI code page.
    const QByteArray bytes = "#EXTM3U\r\n#EXTINF:1," + kLatin1Bytes + "\r\n/m/a.mp3\r\n";
    ASSERT_TRUE(ReadM3UList(store, list(bytes, "a.m3u8")));
    EXPECT_EQ(QString::fromUtf8("Caf\xEF\xBF\xBD"), store.title(0));
    ASSERT_TRUE(ReadM3UList(store, list(bytes, "a.m3u")));
    EXPECT_EQ(platform::FromAnsi(kLatin1Bytes), store.title(0));
}

TEST_F(ListFiles, PlainM3UEntriesStopAtThePlaylistLimit) {
    QByteArray bytes;
    // Two paths more than fit. Counting from 1 puts path i at index i - 1, so finding number 32767
    // at index 32766 shows that the first entries are kept and the surplus at the end is dropped.
    for (int i = 1; i <= PlaylistStore::kMaxEntries + 2; ++i) bytes += "/m/" + QByteArray::number(i) + ".mp3\n";
    LoadList(store, list(bytes, "big.m3u"));
    ASSERT_EQ(PlaylistStore::kMaxEntries, store.count());
    EXPECT_EQ("/m/32767.mp3", store.path(32766));
}

TEST_F(ListFiles, HeaderlessFilesThatAreNoPlainM3ULeaveThePlaylist) {
    struct Case {
        const char* fileName;
        QByteArray bytes;
    };
    // The last case gives its length, 8 bytes of text and line end plus 3 binary ones, because a
    // QByteArray made from the bare literal would stop at the NUL and leave a valid one-line list.
    const Case cases[] = {
        {"x.list", "/a.mp3\r\n/b.mp3\r\n"},          // the player's own format has a header
        {"x.txt", "/a.mp3\r\n"},                     // not named as a list
        {"x.m3u.bak", "/a.mp3\r\n"},
        {"x.m3u", ""},                               // empty
        {"x.m3u8", "# only a comment\r\n\r\n  \r\n"},   // no path line
        {"x.m3u", QByteArray("/a.mp3\r\n\0\x01\x02", 11)},   // binary, not text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        PlaylistStore s;
        FillBefore(s);
        const QString path = list(c.bytes, c.fileName);
        // The reader is asked directly as well as through LoadList, so it has to turn down wrong
        // names by itself and not rely on its caller.
        EXPECT_FALSE(ReadPlainM3UList(s, path));
        LoadList(s, path);
        ExpectUntouched(s);
    }
    // A header still decides: a PLS list named ".m3u" is read as PLS.
    LoadList(store, list("[playlist]\r\nFile1=/a.mp3\r\nTitle1=A\r\n", "pls.m3u"));
    EXPECT_EQ((QStringList{"1. A"}), store.lines());
}

TEST_F(ListFiles, TextIsUtf8WhenValidElseTheAnsiCodePage) {
    const QByteArray utf8 = QString::fromUtf8("Καφές").toUtf8();
    // Both reads use a ".list" name, so here the bytes alone decide the encoding.
    ASSERT_TRUE(ReadM3UList(store, list("#EXTM2U\r\n#EXTINF:" + utf8 + "\r\n/a.mp3\r\n")));
    EXPECT_EQ(QString::fromUtf8("Καφές"), store.title(0));

    const QByteArray ansi = "Caf\xE9 \xC4";   // not UTF-8
    ASSERT_TRUE(ReadM3UList(store, list("#EXTM2U\r\n#EXTINF:" + ansi + "\r\n/m/" + ansi + ".mp3\r\n")));
    EXPECT_EQ(platform::FromAnsi(ansi), store.title(0));
    EXPECT_EQ("/m/" + platform::FromAnsi(ansi) + ".mp3", store.path(0));
}

TEST_F(ListFiles, UnrecognisedFilesLeaveThePlaylist) {
    // A header has to be the whole first line, apart from blanks around it: one extra letter, or
    // an empty line before it, and the file is not recognised.
    const QByteArray files[] = {
        "",
        "\r\n#EXTM3U\r\n#EXTINF:1,A\r\n/a.mp3\r\n",   // header not on the first line
        "/a.mp3\r\n/b.mp3\r\n",
        "#EXTM3Ux\r\n#EXTINF:1,A\r\n/a.mp3\r\n",
        "[playlist]x\r\nFile1=/a.mp3\r\n",
    };
    for (const QByteArray& bytes : files) {
        PlaylistStore s;
        FillBefore(s);
        const QString path = list(bytes);
        EXPECT_FALSE(ReadM3UList(s, path));
        EXPECT_FALSE(ReadPLSList(s, path));
        LoadList(s, path);
        ExpectUntouched(s);
    }
    FillBefore(store);
    LoadList(store, env.root() + "/missing.list");
    // A folder named like a list can be found but not read as a file, which is a different failure
    // from the missing file above.
    QDir(env.root()).mkpath("folder.list");
    LoadList(store, env.root() + "/folder.list");
    EXPECT_FALSE(ReadM3UList(store, env.root() + "/folder.list"));
    // A file that is no list is turned down from its first bytes, however long it is.
    EXPECT_FALSE(ReadM3UList(store, "/dev/zero"));
    // This device never ends, so a reader that took in the whole file before looking at the header
    // would hang or run out of memory here.
    EXPECT_FALSE(ReadPLSList(store, "/dev/zero"));
    ExpectUntouched(store);
}

// A device that gives its bytes up to a point and then fails, as a disk or a network
// share does when it goes away in the middle of a read.
class FailingDevice : public QIODevice {
public:
    // Opens itself, so a test can hand it straight to a reader. failAt must not exceed the number
    // of bytes, since readData() copies up to that point without checking the length.
    FailingDevice(QByteArray bytes, qint64 failAt) : bytes_(std::move(bytes)), failAt_(failAt) {
        open(QIODevice::ReadOnly);
    }
    // A sequential device cannot seek and has no length known in advance, so the reader finds out
    // about the failure only by reading on.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override {
        if (pos_ >= failAt_) return -1;
        // At most 7 bytes a call, so lines arrive in pieces: with failAt 30 that is 7, 7, 7, 7 and
        // 2, and the next call fails. The check above keeps failAt_ - pos_ positive, and the cast
        // gives std::min values of one type.
        const qint64 n = std::min({max, failAt_ - pos_, qint64(7)});
        std::memcpy(data, bytes_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    // QIODevice leaves this pure virtual, so it must exist for the class to be usable, though the
    // device is opened for reading only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 failAt_;
    // Counted here because QIODevice::pos() stays 0 on a sequential device.
    qint64 pos_ = 0;
};

TEST_F(ListFiles, AReadThatFailsMidwayLeavesThePlaylist) {
    const QByteArray bytes = "#EXTM2U\r\n#EXTINF:A\r\n/a.mp3\r\n#EXTINF:B\r\n/b.mp3\r\n";
    FillBefore(store);
    // The first entry ends at byte 28, so the failure at 30 comes two bytes into the second title
    // line. By then one entry is complete, and it still must not reach the playlist.
    FailingDevice failing(bytes, 30);
    EXPECT_FALSE(ReadM3UList(store, failing, env.root() + "/x.list"));
    ExpectUntouched(store);

    QBuffer buffer;
    // setData() has no effect on an open buffer, so it comes before open(). The same bytes without
    // the failure then load, which shows that the failure alone caused the refusal above.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(ReadM3UList(store, buffer, env.root() + "/x.list"));
    EXPECT_EQ((QStringList{"A", "B"}), Titles(store));
}

TEST_F(ListFiles, ListsLongerThanThePlaylistStopAtItsLimit) {
    QByteArray bytes = "#EXTM2U\r\n";
    // The limit counts entries, not lines: each entry takes two lines here, and three entries too
    // many are written.
    const int entries = PlaylistStore::kMaxEntries + 3;
    for (int i = 1; i <= entries; ++i) bytes += "#EXTINF:T" + QByteArray::number(i) + "\r\n/m/" + QByteArray::number(i) + "\r\n";
    LoadList(store, list(bytes));
    ASSERT_EQ(PlaylistStore::kMaxEntries, store.count());
    EXPECT_EQ("32767. T32767", store.line(32766));
    EXPECT_EQ("/m/32767", store.path(32766));
}

struct PlsCase {
    const char* name;
    QByteArray bytes;
    QStringList titles;
    QStringList paths;   // "@/" stands for the list's own folder
};
void PrintTo(const PlsCase& c, std::ostream* os) { *os << c.name; }


class PLSReading : public ListFiles, public ::testing::WithParamInterface<PlsCase> {};

// Entries are looked up by number from File1 upwards and end at the first number that is missing,
// so with File1, File2 and File4 the last is never reached. NumberOfEntries is not needed for
// this.
TEST_P(PLSReading, EntriesUpToTheFirstMissingFileKey) {
    const PlsCase& c = GetParam();
    FillBefore(store);
    ASSERT_TRUE(ReadPLSList(store, list(c.bytes, "x.pls")));
    QStringList paths;
    for (const QString& p : c.paths) paths << (p.startsWith("@/") ? folder() + p.mid(1) : p);
    EXPECT_EQ(c.titles, Titles(store));
    EXPECT_EQ(paths, store.paths());
}

// A missing TitleN gives the title "~~~~" and does not end the list. Key names match in any case,
// and blanks around keys and values are dropped. Relative paths and file: addresses follow the
// same rules as in M3U lists.
INSTANTIATE_TEST_SUITE_P(
    Table, PLSReading,
    ::testing::Values(
        PlsCase{"MissingTitle",
                "[playlist]\r\nFile1=/a.mp3\r\nTitle1=A\r\nFile2=/b.mp3\r\nFile3=/c.mp3\r\nTitle3=C\r\nNumberOfEntries=3\r\n",
                {"A", "~~~~", "C"}, {"/a.mp3", "/b.mp3", "/c.mp3"}},
        PlsCase{"StopsAtAGap", "[playlist]\nFile1=/a.mp3\nFile2=/b.mp3\nFile4=/d.mp3\n",
                {"~~~~", "~~~~"}, {"/a.mp3", "/b.mp3"}},
        PlsCase{"NoEntries", "[playlist]\r\nNumberOfEntries=0\r\n", {}, {}},
        PlsCase{"HeaderCaseAndBlanks", "  [PlayList] \r\nfile1 =  /a b.mp3  \r\nTITLE1= Song \r\n", {"Song"}, {"/a b.mp3"}},
        PlsCase{"Bom", "\xEF\xBB\xBF[playlist]\r\nFile1=/a.mp3\r\nTitle1=A\r\n", {"A"}, {"/a.mp3"}},
        PlsCase{"CrOnly", "[playlist]\rFile1=/a.mp3\rTitle1=A\r", {"A"}, {"/a.mp3"}},
        PlsCase{"Paths",
                "[playlist]\r\nFile1=a.mp3\r\nFile2=file:///m/b%20c.mp3\r\nFile3=http://radio.example/live\r\n",
                {"~~~~", "~~~~", "~~~~"}, {"@/a.mp3", "/m/b c.mp3", "http://radio.example/live"}}),
    [](const ::testing::TestParamInfo<PlsCase>& info) { return std::string(info.param.name); });

TEST_F(ListFiles, TheFirstLineChoosesTheReaderNotTheName) {
    // Each name contradicts its content, and each load replaces the one before, so numbering
    // starts again at 1.
    LoadList(store, list("[playlist]\r\nFile1=/a.mp3\r\nTitle1=A\r\n", "looks.m3u"));
    EXPECT_EQ((QStringList{"1. A"}), store.lines());
    LoadList(store, list("#EXTM3U\r\n#EXTINF:1,B\r\n/b.mp3\r\n", "looks.pls"));
    EXPECT_EQ((QStringList{"1. B"}), store.lines());
}

TEST(ListFileText, LinesEndAtCrLfCrOrLf) {
    struct Case { QString text; QStringList lines; };
    // CR followed by LF is one line end, but LF followed by CR is two, so "a\n\rb" has an empty
    // line in the middle. An end after the last line adds no further line: "a\r\n" is one line and
    // "\r\n" is one empty line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lines, listfile::SplitLines(c.text)) << c.text.toStdString();
}
}  // namespace
