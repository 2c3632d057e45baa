#pragma once
// Where the main window's controls stand (pixels from its top-left corner) and the
// sizes the skin pictures are drawn at. The window's layout is fixed by the program;
// these numbers repeat it so that main.bmp frames every control. The transport
// buttons' places come from skin/SkinRegions.h itself.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace layout {

inline constexpr QSize kWindow{300, 150};
inline constexpr int kCaptionHeight = 15;

// Caption bar hot zones (x ranges, inclusive) and the mark drawn on each.
inline constexpr int kMinimiseLeft = 260, kMinimiseRight = 272;
inline constexpr int kRollLeft = 273, kRollRight = 285;
inline constexpr int kCloseLeft = 289, kCloseRight = 299;

// Display panel: one inset panel split by a divider into the counter part (track
// number at 24,32; time at 64,32; details line at 15,64 112 wide) and the text part
// (title at 136,30; album at 136,52; the two toggles at its bottom right).
inline constexpr QRect kPanel{9, 20, 282, 69};
inline constexpr int kPanelDividerX = 131;

// Toggles: places and picture sizes (each picture holds two faces, one above the
// other).
inline constexpr QPoint kRepeatToggle{224, 72};
inline constexpr QPoint kListToggle{264, 72};
inline constexpr QSize kTogglePicture{24, 28};

// Position bar and its thumb.
inline constexpr QRect kPositionBar{16, 92, 266, 17};
inline constexpr QSize kThumb{31, 13};

// Transport strip: six 30 x 25 columns, two rows.
inline constexpr QSize kButtonStrip{180, 50};

// Volume: the icon (28 x 28) and the wedge of 20 bars, bar 0 the right-most at 280,114,
// 2 wide and 20 tall; bar i stands 3*i to the left, one row shorter per step, bottoms
// level.
inline constexpr QPoint kVolumeIcon{195, 112};
inline constexpr int kVolumeIconSize = 28;
inline constexpr QPoint kVolumeBar0{280, 114};
inline constexpr int kVolumeBars = 20;
inline QRect VolumeBar(int i) { return {kVolumeBar0.x() - 3 * i, kVolumeBar0.y() + i, 2, 20 - i}; }

// Title bar picture: active caption over inactive, 15 rows each.
inline constexpr QSize kTitlebar{300, 30};

// Playlist window buttons and the video window background.
inline constexpr QSize kListButton{60, 18};
inline constexpr QSize kVideoBack{300, 150};

}  // namespace layout
