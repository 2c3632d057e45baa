/*
 * Paints a grey bar with one half of the stored picture over it, and turns left presses into a
 * signal. The setters store state and schedule a repaint; the half is chosen from active_ at each
 * paint.
 */
#include "playlist/Form2Caption.h"

#include "skin/SkinRegions.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kBarGrey(0x80, 0x80, 0x80);   // &H00808080&
}  // namespace

Form2Caption::Form2Caption(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase the background under this attribute, so paintEvent must fill the whole
    // rectangle before its early return for a null picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Form2Caption::setTitlebar(const QPixmap& titlebar)
{
    titlebar_ = titlebar;
    update();
}

QPixmap Form2Caption::titlebar() const
{
    return titlebar_;
}

void Form2Caption::setActive(bool active)
{
    if (active_ == active) return;
    active_ = active;
    update();
}

bool Form2Caption::active() const
{
    return active_;
}

void Form2Caption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBarGrey);
    if (titlebar_.isNull()) return;
    // The same half of titlebar.bmp as the main window's caption shows.
    const QRectF source = CaptionRegion(QSizeF(titlebar_.size()), active_);
    painter.drawPixmap(QRectF(QPointF(0, 0), source.size()), titlebar_, source);
}

void Form2Caption::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit leftPressed(static_cast<int>(event->position().x()));
    event->accept();
}
