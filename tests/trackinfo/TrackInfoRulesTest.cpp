// The track information dialog's plain rules: the genre list and its two lookups, what
// a box shows of a tag field, the record and display line Save makes, the typing
// limits and the dialog's place.

#include "trackinfo/Genres.h"
#include "trackinfo/TrackInfoRules.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

QString Code(int n) { return QString(QChar(n)); }

TEST(Genres, TheListIsTheDesignedOneInCodeOrder) {
    const QStringList& names = GenreNames();
    ASSERT_EQ(names.size(), 126);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 126);   // no name twice
    // Positions across the list, the odd spellings among them.
    const std::pair<int, const char*> spots[] = {
        {0, "Blues"},          {12, "Other"},         {14, "R&B"},           {17, "Rock"},
        {29, "Jazz+Funk"},     {32, "Classical"},     {47, "InstrumentalRock"}, {60, "Top 40"},
        {62, "Pop/Funk"},      {67, "Psychadelic"},   {78, "Rock&Roll"},     {85, "Bebob"},
        {107, "Booty Brass"},  {117, "Poweer Ballad"}, {118, "Rhytmic Soul"}, {123, "A Capela"},
        {125, "Dance Hall"}};
    for (const auto& [code, name] : spots) EXPECT_EQ(names[code], name) << code;
}

TEST(Genres, NameOfACode) {
    const std::pair<QString, const char*> cases[] = {
        {Code(0), "Blues"},   {Code(17), "Rock"},  {Code(32), "Classical"},   // a blank is code 32 here
        {Code(125), "Dance Hall"}, {Code(126), " "}, {Code(255), " "}, {QString(), " "}};
    for (const auto& [code, name] : cases) EXPECT_EQ(GenreName(code), name) << code.toStdString();
}

TEST(Genres, CodeOfANameIsExactAndOtherwiseOther) {
    for (int code = 0; code < kGenreCount; ++code) EXPECT_EQ(GenreCode(GenreNames()[code]), Code(code)) << code;
    for (const char* name : {" ", "", "rock", "Rock ", "Power Ballad", "Text1"})
        EXPECT_EQ(GenreCode(name), Code(kOtherGenreCode)) << name;
}

TEST(TrackInfoRules, ABoxShowsTheFieldLessTrailingBlanksUpToAZero) {
    const std::pair<QString, QString> cases[] = {
        {"Rain" + QString(26, ' '), "Rain"},
        {"  lead" + QString(24, ' '), "  lead"},                     // leading blanks stay
        {"Zero" + QString(26, QChar(0)), "Zero"},                     // padded by other tools
        {"Rain " + QString(2, QChar(0)) + QString(23, ' '), "Rain "},   // blanks before the zero stay
        {QString(30, ' '), ""}};
    for (const auto& [field, shown] : cases) EXPECT_EQ(TagFieldText(field), shown) << field.toStdString();
}

TEST(TrackInfoRules, TheSavedRecordFitsEveryField) {
    const ID3TagRecord r = RecordFromFields(QString(35, 't'), "Artist", "", "20245", "c", "Rock");
    EXPECT_EQ(r.Tag, "TAG");
    EXPECT_EQ(r.Title, QString(30, 't'));
    EXPECT_EQ(r.Artist, "Artist" + QString(24, ' '));
    EXPECT_EQ(r.Album, QString(30, ' '));
    EXPECT_EQ(r.Year, "2024");
    EXPECT_EQ(r.Comment, "c" + QString(29, ' '));
    EXPECT_EQ(r.genreCode(), 17);
    EXPECT_EQ(RecordFromFields("", "", "", "", "", " ").genreCode(), kOtherGenreCode);
}

TEST(TrackInfoRules, TheDisplayLineAfterASave) {
    EXPECT_EQ(SavedDisplayLine(0, "  Band ", " Song  "), "1. Band - Song");
    EXPECT_EQ(SavedDisplayLine(9, "", "Song"), "10.  - Song");        // an empty artist
    EXPECT_EQ(SavedDisplayLine(2, "\tTab", "x"), "3. \tTab - x");     // only blanks are trimmed
}

TEST(TrackInfoRules, TypingLimits) {
    struct Case {
        int length;
        bool selected;
        QChar typed;
        int limit;
        bool discarded;
    } cases[] = {
        {29, false, 'a', 30, false}, {30, false, 'a', 30, true},  {31, false, 'a', 30, true},
        {30, true, 'a', 30, false},  {30, false, QChar(8), 30, false},
        {3, false, '1', 4, false},   {4, false, '1', 4, true},
        {28, false, 'c', 29, false}, {29, false, 'c', 29, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiscardsTypedCharacter(c.length, c.selected, c.typed, c.limit), c.discarded)
            << c.length << (c.selected ? " selected" : "") << " limit " << c.limit;
}

TEST(TrackInfoRules, PlaceAboveTheMainWindowOrCentred) {
    // Screen 1024 x 768 pixels; the dialog 6945 x 4155 twips.
    const int w = 1024 * 15, h = 768 * 15;
    EXPECT_EQ(TrackInfoPlace(6000, w, h, 6945, 4155), QPoint((w - 6945) / 2, 2450));
    EXPECT_EQ(TrackInfoPlace(3500, w, h, 6945, 4155), QPoint((w - 6945) / 2, -50));   // the lowest top kept
    EXPECT_EQ(TrackInfoPlace(3499, w, h, 6945, 4155), QPoint((w - 6945) / 2, (h - 4155) / 2));
    EXPECT_EQ(TrackInfoPlace(240, w, h, 6945, 4155).y(), (h - 4155) / 2);
}

}  // namespace
