#pragma once
// The main window's fixed layout, in pixels from its top-left corner, and its fonts.

#include "common/Twips.h"

#include <QRect>

namespace form1 {
inline constexpr int kWidth = 300, kHeight = 150;            // 4500 x 2250 twips
using ::kTwipsPerPixel;                                      // stored places are twips
inline constexpr int kCaptionHeight = 15;                     // CaptionPic, the caption bar
inline constexpr QRect kLabel7{8, 2, 49, 17};                 // "Options", inside CaptionPic
inline constexpr int kLabel9Top = 2;                          // the application title, centred in CaptionPic
inline constexpr QRect kLabel10{24, 32, 52, 25};              // the track number
inline constexpr QRect kLabel3{64, 32, 62, 25};               // the time
inline constexpr QRect kLabel1{136, 30, 148, 14};             // the title with its length
inline constexpr QRect kLabel201{136, 52, 150, 15};           // the album line
inline constexpr QRect kLabel4{15, 64, 112, 15};              // the MPEG details line
inline constexpr QPoint kButtons2_0{264, 72};                 // playlist toggle
inline constexpr QPoint kButtons2_1{224, 72};                 // keep-playing toggle
inline constexpr QRect kBackProgress{16, 92, 266, 17};        // the position bar
inline constexpr int kThumbWidth = 31;                        // Image17, the bar's thumb
inline constexpr int kBarFrame = 2;                           // the bar's sunken frame
inline constexpr QRect kImage1{195, 112, 28, 28};             // the volume (mute) icon
inline constexpr QRect kLabel5_0{280, 114, 2, 20};            // volume bar 0, the rightmost
// Until a skin supplies it, the strip's holder has its design size.
inline constexpr QSize kStripDesignSize{180, 50};             // Picture1, cButtons.bmp
}  // namespace form1
