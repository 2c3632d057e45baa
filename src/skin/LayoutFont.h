#pragma once
// The font of the windows' texts. Their layout was measured in Arial; Liberation Sans
// (installed with the player) has the same metrics, and is asked for by its own name:
// where no Arial is installed, a request for "Arial" sends the GUI library through a
// search of every font for a stand-in (a fontconfig sort, about as much work as
// loading two fonts).

#include <QFont>

QFont LayoutFont(qreal pointSize, bool bold = false);
QFont LayoutFontInPixels(int pixelSize);
