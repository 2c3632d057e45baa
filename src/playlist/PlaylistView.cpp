#include "playlist/PlaylistView.h"

#include "playlist/UriList.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {
const QString kUriList = QStringLiteral("text/uri-list");

QStringList DroppedFiles(const QMimeData* data)
{
    if (!data || !data->hasFormat(kUriList)) return {};
    return LocalPathsFromUriList(data->data(kUriList));
}

// Copy when the data names local files, no drop otherwise.
template <typename Event>
void Answer(Event* event, bool filesInside)
{
    if (filesInside && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}
}  // namespace

PlaylistView::PlaylistView(QWidget* parent) : QListView(parent)
{
    // Entries move by the window's own drag (the selection follows the held button),
    // never by the view's drag and drop; the view only takes drops from outside.
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    viewport()->setAcceptDrops(true);
}

void PlaylistView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit leftPressed();
}

void PlaylistView::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    emit pointerMoved();
}

void PlaylistView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit leftReleased();
}

void PlaylistView::dragEnterEvent(QDragEnterEvent* event)
{
    // Read once per drag: a drag of thousands of files moves over the list many times.
    dragHoldsFiles_ = !DroppedFiles(event->mimeData()).isEmpty();
    Answer(event, dragHoldsFiles_);
}

void PlaylistView::dragMoveEvent(QDragMoveEvent* event)
{
    Answer(event, dragHoldsFiles_);
}

void PlaylistView::dragLeaveEvent(QDragLeaveEvent* event)
{
    dragHoldsFiles_ = false;
    event->accept();
}

void PlaylistView::dropEvent(QDropEvent* event)
{
    dragHoldsFiles_ = false;
    const QStringList paths = DroppedFiles(event->mimeData());
    if (paths.isEmpty() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit filesDropped(paths);
}
