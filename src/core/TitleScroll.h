#pragma once
// The scrolling of a title that does not fit the title label: one step per tick of
// the 200 ms timer. The title is written in from the left one character per tick;
// beyond 20 characters a 20-character window slides right over it; when the window
// reaches the end it shrinks by one character per tick until nothing is left, and the
// next round begins.

#include <QString>
#include <cstdint>

struct TitleScroll {
    int16_t ScrollPos = 0;     // characters of the title taken so far; 0 after a load
    int16_t ScrollWidth = 20;  // width of the window, 20 at the start of each round

    // One tick over the full title s: returns the text the label shows now.
    QString tick(const QString& s);
};
