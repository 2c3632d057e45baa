#pragma once
// The main window's fixed layout, in pixels from its top-left corner, and its fonts.

#include "common/Twips.h"

#include <QFont>
#include <QRect>

namespace form1 {
inline constexpr int kWidth = 300, kHeight = 150;            // 4500 x 2250 twips
using ::kTwipsPerPixel;
inline constexpr int kCaptionHeight = 15;
inline constexpr QRect kLabel7{8, 2, 49, 17};                 // inside CaptionPic
inline constexpr int kLabel9Top = 2;
inline constexpr QRect kLabel10{24, 32, 52, 25};
inline constexpr QRect kLabel3{64, 32, 62, 25};
inline constexpr QRect kLabel1{136, 30, 148, 14};
inline constexpr QRect kLabel201{136, 52, 150, 15};
inline constexpr QRect kLabel4{15, 64, 112, 15};
inline constexpr QPoint kButtons2_0{264, 72};                 // playlist toggle
inline constexpr QPoint kButtons2_1{224, 72};                 // keep-playing toggle
inline constexpr QRect kBackProgress{16, 92, 266, 17};
inline constexpr int kThumbWidth = 31;
inline constexpr int kBarFrame = 2;                           // the bar's sunken frame
inline constexpr QRect kImage1{195, 112, 28, 28};
inline constexpr QRect kLabel5_0{280, 114, 2, 20};
// Until a skin supplies them, the holders have their design sizes.
inline constexpr QSize kStripDesignSize{180, 50};
inline constexpr QSize kTitlebarDesignSize{300, 30};

// The layout's "Arial" at a point size (Liberation Sans, metric-compatible).
QFont ArialFont(qreal pointSize, bool bold = false);
}  // namespace form1
