// Colour texts of colors.ini: decimal and "&H" hexadecimal, the VB-style trailing "&",
// the chosen rules for signs, fractions and long hexadecimal values, and the texts that
// are no colour at all.

#include "skin/SkinColor.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each row pairs a text with the value it must give. A rejected text gives nullopt rather than 0,
// because "0" is itself an accepted colour.
TEST(ParseSkinColor, AcceptedAndRejectedTexts)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Eight hexadecimal digits are taken as a signed 32-bit pattern, so &HFFFFFFFF is -1 and
    // &H80000005 is the minimum plus 5, while decimal 2147483648 is out of range. Fractions round
    // to the nearest integer and ties go to the even one: 12.5 gives 12 and 13.5 gives 14, but
    // 12.51 gives 13.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"&H00FF00", 0x00FF00},       {"255", 255},
        {"&H00808080&", 0x808080},    {"&hff", 255},
        {"  &HaBcDeF  ", 0xABCDEF},   {"\t12\t", 12},
        {"0", 0},                     {"&H0", 0},
        {"&HFFFF", 0xFFFF},           {"&HFFFFFFFF", -1},
        {"&H80000005&", kMin + 5},    {"-1", -1},
        {"+12", 12},                  {"2147483647", 2147483647},
        {"-2147483648", kMin},        {"12.5", 12},
        {"13.5", 14},                 {"12.51", 13},
        {"12.49", 12},                {"-2.5", -2},
        {".5", 0},                    {"7.", 7},
        {"", std::nullopt},           {"   ", std::nullopt},
        {"abc", std::nullopt},        {"red", std::nullopt},
        {"12abc", std::nullopt},      {"1 2", std::nullopt},
        {"&H", std::nullopt},         {"&H&", std::nullopt},
        {"&HGG", std::nullopt},       {"&H123456789", std::nullopt},
        {"-&H10", std::nullopt},      {"&H10&&", std::nullopt},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt}, {".", std::nullopt},
        {"+", std::nullopt},          {"1e3", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseSkinColor(QString::fromLatin1(text)), expected);
    }
}

TEST(SkinColorToQColor, RedIsTheLowByteAndTheTopByteIsIgnored)
{
    // Dereferencing needs a text that parses, since reading an empty optional is undefined
    // behaviour and not a failed check.
    EXPECT_EQ(SkinColorToQColor(*ParseSkinColor(QStringLiteral("&H00FF00"))), QColor(0, 255, 0));
    EXPECT_EQ(SkinColorToQColor(*ParseSkinColor(QStringLiteral("255"))), QColor(255, 0, 0));
    EXPECT_EQ(SkinColorToQColor(12), QColor(12, 0, 0));
    // From the low byte up, 0x40 is red, 0x80 green and 0xFF blue.
    EXPECT_EQ(SkinColorToQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(SkinColorToQColor(-1), QColor(255, 255, 255));
    EXPECT_EQ(SkinColorToQColor(*ParseSkinColor(QStringLiteral("&H80000005"))), QColor(5, 0, 0));
    EXPECT_EQ(SkinColorToQColor(0).alpha(), 255);
}

TEST(SkinColorToQColor, RoundTripsThroughTheSkinLayout)
{
    // Only values with a zero top byte can come back unchanged; -1 turns white and would return as
    // 0x00FFFFFF.
    for (int32_t v : {0, 12, 0x808080, 0x00C0C0FF, 0x00FFFFFF, 0x123456})
        EXPECT_EQ(QColorToSkinColor(SkinColorToQColor(v)), v);
    // The alpha of 10 is dropped, leaving the top byte 0.
    EXPECT_EQ(QColorToSkinColor(QColor(0x40, 0x80, 0xFF, 10)), 0x00FF8040);
}

}  // namespace
