#include "video/Screens.h"

#include <QGuiApplication>
#include <QScreen>

std::vector<ScreenArea> ScreenAreasNow() {
    std::vector<ScreenArea> out;
    // The primary screen first: a place on no screen is taken through its scale.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        out.push_back(ScreenArea{primary->geometry(), primary->devicePixelRatio()});
    for (const QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen()) out.push_back(ScreenArea{s->geometry(), s->devicePixelRatio()});
    return out;
}

std::vector<QRect> ScreenRectsNow() {
    // The part of each screen that the desktop's panels leave to windows.
    std::vector<QRect> out;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) out.push_back(primary->availableGeometry());
    for (const QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen()) out.push_back(s->availableGeometry());
    return out;
}
