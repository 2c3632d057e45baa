#pragma once
// Colours of a skin's colors.ini. A colour is a 32-bit signed integer in the layout
// 0x00BBGGRR (red in the low byte, blue in the third byte), written in decimal or in
// hexadecimal after "&H".
//
// Accepted text (blanks around it are ignored):
// - decimal: an optional "+" or "-" and digits, e.g. "255", "-1". A fraction
//   ("12.5") is rounded to the nearest whole number, halves to the even neighbour, as
//   the platform's integer conversion does. The value must fit 32 bits signed.
// - hexadecimal: "&H" or "&h" and 1 to 8 hexadecimal digits of either case, with an
//   optional trailing "&" (the long-integer mark, "&H00808080&"). The digits are a
//   bit pattern: short values are never sign-extended ("&HFFFF" is 65535, yellow),
//   and an 8-digit value with the top bit set reads as the negative number with that
//   bit pattern ("&H80000005" is -2147483643). No sign is allowed before "&H".
// Anything else (empty text, a word, "&H" without digits, trailing characters, more
// than 8 hexadecimal digits, a decimal outside 32 bits) is not a colour: the result is
// empty and the caller leaves the colour as it was.

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

std::optional<int32_t> ParseSkinColor(const QString& text);

// The colour of a 0x00BBGGRR value, fully opaque. Only the low three bytes count: the
// top byte (set in the platform's system-colour references and in negative values) is
// ignored, so -1 gives white and &H80000005 gives red 5, green 0, blue 0.
QColor SkinColorToQColor(int32_t value);

// The 0x00BBGGRR value of a colour (alpha dropped); the inverse of SkinColorToQColor
// for values whose top byte is 0.
int32_t QColorToSkinColor(const QColor& color);
