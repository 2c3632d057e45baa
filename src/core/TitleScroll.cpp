/*
 * Cuts the label text from the title by two counters kept between ticks.
 */
#include "core/TitleScroll.h"

QString TitleScroll::tick(const QString& s) {
    if (ScrollPos == 0) ScrollWidth = 20;
    ++ScrollPos;
    const QString shown = s.left(ScrollPos).right(ScrollWidth);
    if (ScrollPos != s.size() && ScrollWidth == 20) return shown;
    --ScrollWidth;
    // Undoes the increment, so the next tick meets the title's end again.
    --ScrollPos;
    if (ScrollWidth < 0) {
        ScrollWidth = 20;
        ScrollPos = 0;
    }
    return shown;
}
