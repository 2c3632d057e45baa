#pragma once
// List1 of the playlist window: a list view over the playlist store (no copy of it)
// that reports the left button's press, moves and release after it has moved its own
// selection, so the window can drag entries, and that takes files dropped from the
// desktop's file manager ("text/uri-list" of local files; anything else shows no drop).
// GUI thread only.

#include <QListView>
#include <QStringList>

class PlaylistView : public QListView {
    Q_OBJECT
public:
    explicit PlaylistView(QWidget* parent = nullptr);

signals:
    // The left button went down in the list; the selection is already under the pointer.
    void leftPressed();
    // The pointer moved over the list (any buttons); the selection has followed it while
    // the left button is held.
    void pointerMoved();
    // The left button came up.
    void leftReleased();
    // Local files were dropped, in the order the source gave them.
    void filesDropped(const QStringList& paths);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool dragHoldsFiles_ = false;   // the drag over the list carries local files
};
