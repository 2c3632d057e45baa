/*
 * Queries the font families only to fill Qt's list; the result is discarded.
 */
#include "core/FontListAhead.h"

#include "platform/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

std::jthread FillFontListAhead() {
    return std::jthread([] {
        platform::WaitForFontWarmUp();
        (void)QFontDatabase::families();
    });
}
