/*
 * Paints a bar and its caption from two counts and a colour; the setters store these and request a
 * repaint, which Qt runs later from the event loop.
 */
#include "playlist/AddProgress.h"

#include "skin/LayoutFont.h"

#include <QPainter>

AddProgress::AddProgress(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(LayoutFont(6.75));
}

void AddProgress::setProgress(int done, int total)
{
    if (done == done_ && total == total_) return;
    done_ = done;
    total_ = total;
    update();
}

QString AddProgress::text() const
{
    return QStringLiteral("%1 / %2").arg(done_).arg(total_);
}

void AddProgress::setColor(QColor color)
{
    color_ = color;
    update();
}

void AddProgress::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A one-pixel outline extends one pixel past the rectangle's width and height, so this keeps
    // it inside the widget.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.setPen(color_);
    p.drawRect(frame);
    if (total_ > 0) {
        const int inner = frame.width() - 1;
        // Multiplied in 64 bits to avoid overflow; with inner 100, 3 of 8 fills 37.
        const int filled = static_cast<int>(static_cast<qint64>(inner) * std::min(done_, total_) / total_);
        QColor fill = color_;
        fill.setAlpha(96);
        p.fillRect(QRect(frame.left() + 1, frame.top() + 1, filled, frame.height() - 1), fill);
    }
    p.drawText(rect(), Qt::AlignCenter, text());
}
