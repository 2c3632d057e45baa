#pragma once
// Stored places and heights ("Top", "Left", "List.Height", "Video.Top", ...) are kept
// in twips, 15 to a pixel, as decimal text.

#include <QString>
#include <optional>

// The stored text as whole twips: a decimal number, possibly with a fraction, blanks
// around it allowed, rounded to the nearest whole. Nothing for anything else, and for
// a number beyond a billion twips (no screen is that large).
std::optional<int> ParseTwips(const QString& text);
