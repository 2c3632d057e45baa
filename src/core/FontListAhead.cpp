#include "core/FontListAhead.h"

#include "platform/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

FontListAhead::FontListAhead()
    : thread_([] {
          platform::WaitForFontWarmUp();
          (void)QFontDatabase::families();
      }) {}

FontListAhead::~FontListAhead() {
    if (thread_.joinable()) thread_.join();
}
