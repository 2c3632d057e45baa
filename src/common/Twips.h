#pragma once
// Stored places and heights ("Top", "Left", "List.Height", "Video.Top", ...) are kept
// in twips, 15 to a pixel, as decimal text.

#include <QRect>
#include <QString>
#include <optional>

// The stored text as whole twips: a decimal number, possibly with a fraction, blanks
// around it allowed, rounded to the nearest whole. Nothing for anything else, and for
// a number beyond a billion twips (no screen is that large).
std::optional<int> ParseTwips(const QString& text);

// A place and size given in twips as a rectangle in pixels, each value rounded to the
// nearest pixel (the dialogs' designed layouts).
QRect TwipsRect(int left, int top, int width, int height);
