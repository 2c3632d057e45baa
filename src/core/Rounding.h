#pragma once
// Conversions of real numbers to whole numbers as the player's arithmetic does them:
// to the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4),
// saturated at the limits of the target width.

#include <cstdint>

int32_t RoundToInt32(double value);
int16_t RoundToInt16(double value);
