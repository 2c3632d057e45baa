#pragma once
// The screens there are now, as the placement arithmetic of common/ScreenPlace.h takes
// them, the primary screen first: each screen's logical geometry and its scale
// (ScreenAreasNow), and the part of each that the desktop's panels leave to windows
// (ScreenRectsNow). GUI thread only.

#include "common/ScreenPlace.h"

#include <QRect>
#include <vector>

std::vector<ScreenArea> ScreenAreasNow();
std::vector<QRect> ScreenRectsNow();
