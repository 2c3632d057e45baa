#pragma once
// Twips, the unit of stored places and sizes: 15 to a pixel, always. Stored places and
// heights ("Top", "Left", "List.Height", "Video.Top", ...) are kept in twips, as
// decimal text.

#include <QRect>
#include <QString>
#include <optional>

inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest; pixels to twips.
int TwipsToPixels(int twips);
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// The stored text as whole twips: a decimal number, possibly with a fraction, blanks
// around it allowed, rounded to the nearest whole. Nothing for anything else, and for
// a number beyond a billion twips (no screen is that large).
std::optional<int> ParseTwips(const QString& text);

// A place and size given in twips as a rectangle in pixels, each value rounded to the
// nearest pixel (the dialogs' designed layouts).
QRect TwipsRect(int left, int top, int width, int height);
