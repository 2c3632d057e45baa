#pragma once
// Everything a skin folder holds, painted from a palette. Each function returns the
// finished picture; main.cpp writes them under their fixed file names.

#include "Palette.h"

#include <QImage>
#include <QList>
#include <QString>

QImage PaintMain(const Palette& p);        // main.bmp, 300 x 150
QImage PaintTitlebar(const Palette& p);    // titlebar.bmp, 300 x 30: active over inactive

// cButtons.bmp, 180 x 50: previous, play, pause, stop, next, eject; normal over hover.
// Each face is drawn over the part of `main` it will cover, so the keys' rounded
// corners blend into the window.
QImage PaintTransportStrip(const Palette& p, const QImage& main);

// rep.bmp and pl.bmp, 24 x 28: off over on, drawn over `main` at the toggle's place.
// The "on" face is shown from one row above the middle (row 13), so both faces keep
// their first and last row plain background.
QImage PaintRepeatToggle(const Palette& p, const QImage& main);
QImage PaintListToggle(const Palette& p, const QImage& main);

QImage PaintThumb(const Palette& p);                     // progress.bmp, 31 x 13
QImage PaintListButton(const Palette& p, bool pressed);  // buttonUP/DOWN.bmp, 60 x 18
QImage PaintVideoBack(const Palette& p);                 // list_back.bmp, 300 x 150

// 0.ico / 1.ico: the volume icon at 28 and 56 pixels (28 first: the size it is shown).
QList<QImage> PaintVolumeIcon(const Palette& p, bool muted);

QString ColorsIni(const Palette& p);   // colors.ini, CR LF line ends

// The program's own pictures (not part of a skin).
QImage PaintProgramIcon(int size);
// The time display's pointer, 32 x 32; its hotspot is kTimePointerHotspot.
QImage PaintTimePointer();
inline constexpr int kTimePointerHotspotX = 1;
inline constexpr int kTimePointerHotspotY = 1;
