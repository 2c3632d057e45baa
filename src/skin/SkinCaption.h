#pragma once
// The caption bar of every skinned window: its own fill colour with one half of the
// skin's titlebar picture drawn unscaled over it, cut anew whenever the picture, the
// active state or the bar's width changes. Two ways to place the half:
//   Halves        the main and the playlist window: the active (top) or the inactive
//                 (bottom) half at the bar's top-left corner (CaptionRegion); the bar
//                 right of a narrower picture shows the fill colour.
//   ActiveAtRight the video window: always the active half, aligned with the bar's
//                 right edge (VideoCaptionRegion); it has no inactive look.
// Input is a SkinnedWidget's: pressed(button, pos) for every press.

#include "skin/SkinnedWidget.h"

#include <QPixmap>

class SkinCaption : public SkinnedWidget {
    Q_OBJECT
public:
    enum class Mode { Halves, ActiveAtRight };

    SkinCaption(Mode mode, const QColor& fill, QWidget* parent = nullptr, const QString& name = QString());

    // A null picture shows the fill colour alone.
    void setTitlebar(const QPixmap& titlebar);
    QPixmap titlebar() const { return titlebar_; }
    void setActive(bool active);
    bool active() const { return active_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void recut();

    Mode mode_;
    QPixmap titlebar_;
    bool active_ = false;
};
