// Entry titles: artist and title from the ID3v1 tag with each language's
// placeholders, and the file-name rule when the tag gives nothing.

#include "playlist/TrackTitle.h"

#include "TagBytes.h"
#include "TestEnv.h"
#include "common/Globals.h"

#include <QDir>
#include <QFile>
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// One row of the table: the raw field bytes, the byte that pads them to 30, and the expected texts
// as UTF-8. Title and artist are QByteArray so that a row can hold bytes behind a NUL.
struct TagCase {
    const char* name;
    QByteArray title, artist;
    char fill;
    const char* english;
    const char* greek;   // nullptr: the same as English
};
// GoogleTest finds this through the namespace of TagCase, so it has to stay beside the struct;
// messages then show the row's name instead of its bytes.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }


class TrackTitleTags : public ::testing::TestWithParam<TagCase> {
protected:
    TestEnv env;
};

TEST_P(TrackTitleTags, ArtistAndTitleWithPlaceholders) {
    const TagCase& c = GetParam();
    // The tag goes last because ID3v1 is read from the final 128 bytes. The file name has a text
    // of its own, so a result of "Fallback.Name" proves that the tag gave nothing.
    const QString path = env.writeFile("music/Fallback.Name.mp3", AudioBytes() + TagBlock(c.title, c.artist, c.fill));
    EXPECT_EQ(QString::fromUtf8(c.english), TrackTitle(path, false));
    EXPECT_EQ(QString::fromUtf8(c.greek ? c.greek : c.english), TrackTitle(path, true));
}

const char kNul = '\0';

// One blank field gets a placeholder; two blank fields give the file name. The explicit lengths
// keep the bytes behind a NUL, where a plain literal would end: "Rain\0junk" is 4 + 1 + 4 = 9.
// Blanks at the end are dropped, those in front stay, so "  Song" gives three blanks after the
// dash. The lambda's names become test names and must be unique, of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, TrackTitleTags,
    ::testing::Values(
        TagCase{"Both", "Rain", "Band1", ' ', "Band1 - Rain", nullptr},
        TagCase{"BothNulPadded", "Rain", "Band1", kNul, "Band1 - Rain", nullptr},
        TagCase{"TitleAllNul", "", "Band1", kNul, "Band1 - NEW", "Band1 - Νέο"},
        TagCase{"TitleBlank", "      ", "Band1", ' ', "Band1 - NEW", "Band1 - Νέο"},
        TagCase{"ArtistBlank", "Song", "", ' ', "NEW - Song", "Άγνωστος - Song"},
        TagCase{"LeadingBlanksStay", "Song", "  Lead", ' ', "  Lead - Song", nullptr},
        TagCase{"TitleLeadingBlanks", "  Song", "", ' ', "NEW -   Song", "Άγνωστος -   Song"},
        TagCase{"CutAtFirstNul", QByteArray("Rain\0junk", 9), QByteArray("Band1 \0x", 8), ' ',
                "Band1 - Rain", nullptr},
        TagCase{"BlanksBeforeNulAreBlank", QByteArray("   \0Hidden", 10), QByteArray("\0Gone", 5), ' ',
                "Fallback.Name", nullptr},
        TagCase{"BothBlank", "", "", ' ', "Fallback.Name", nullptr},
        TagCase{"FullWidth", "123456789012345678901234567890", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", ' ',
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd - 123456789012345678901234567890", nullptr}),
    [](const ::testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

TEST(TrackTitle, FileNameRuleWhenTheTagGivesNothing) {
    TestEnv env;
    struct Case { QString relative; QByteArray bytes; const char* title; };
    // The title runs from the last "/" to the last "." after it: "a.b.c" gives "a.b", ".mp3" gives
    // nothing, and the "." of the folder "Music.old" does not count.
    const Case files[] = {
        {"Music/Song.Name.mp3", AudioBytes(), "Song.Name"},                           // no "TAG"
        {"Music/Lower.mp3", AudioBytes() + TagBlock("Rain", "Band1", ' ', "tag"), "Lower"},
        {"Music/Short.mp3", TagBlock("Rain", "Band1").left(127), "Short"},            // under 128 bytes
        {"Music/Empty.mp3", QByteArray(), "Empty"},
        {"Music.old/Song", AudioBytes(), "Song"},                                     // no "." in the name
        {"Music/.mp3", AudioBytes(), ""},
        {"Music/a.b.c", AudioBytes() + TagBlock("", ""), "a.b"},
    };
    for (const Case& c : files) {
        const QString path = env.writeFile(c.relative, c.bytes);
        EXPECT_EQ(QString::fromUtf8(c.title), TrackTitle(path, false)) << c.relative.toStdString();
        // Both languages agree, because placeholders belong to the tag rule only.
        EXPECT_EQ(QString::fromUtf8(c.title), TrackTitle(path, true)) << c.relative.toStdString();
    }
}

TEST(TrackTitle, PathsThatCannotBeReadGiveTheFileName) {
    TestEnv env;
    QDir(env.root()).mkpath("Album.2020");
    EXPECT_EQ("Album", TrackTitle(env.root() + "/Album.2020", false));   // a folder
    const QString missing = env.root() + "/Gone/Missing Song.mp3";
    EXPECT_EQ("Missing Song", TrackTitle(missing, false));
    EXPECT_FALSE(QFile::exists(missing));                                 // nothing created
    // Without a "/" the result is empty rather than "NoSlash".
    EXPECT_EQ("", TrackTitle("NoSlash.mp3", false));                      // no "/" at all
    EXPECT_EQ("", TrackTitle("", false));
    EXPECT_EQ("b", TrackTitle("/a.d/b", false));
}

TEST(TrackTitle, FollowsTheInterfaceLanguage) {
    TestEnv env;
    const QString path = env.writeFile("x.mp3", AudioBytes() + TagBlock("Song", ""));
    // The flag is global to the process, so it is put back at the end. EXPECT lets the test run on
    // to that line after a failure, where ASSERT would skip it.
    const bool old = g::GreekInterface;
    g::GreekInterface = true;
    EXPECT_EQ(QString::fromUtf8("Άγνωστος - Song"), TrackTitle(path));
    g::GreekInterface = false;
    // The same file gives another text at once, so the flag is read at each call and no title is
    // kept from the call before.
    EXPECT_EQ("NEW - Song", TrackTitle(path));
    g::GreekInterface = old;
}
}  // namespace
