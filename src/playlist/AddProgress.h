#pragma once
// The playlist window's progress strip for a long add: a framed bar filled in
// proportion to the files handled, with "done / total" on it, in the colour of the
// button captions. The window shows it only while an add runs. GUI thread only.

#include <QColor>
#include <QWidget>

class AddProgress : public QWidget {
    Q_OBJECT
public:
    explicit AddProgress(QWidget* parent = nullptr);

    void setProgress(int done, int total);
    int done() const { return done_; }
    int total() const { return total_; }
    QString text() const;   // "done / total"
    void setColor(QColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int done_ = 0;
    int total_ = 0;
    QColor color_{Qt::white};
};
