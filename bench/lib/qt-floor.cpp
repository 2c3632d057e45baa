// The floor for any Qt program: an empty frameless 300 x 150 tool window at (16, 16),
// painted in one flat colour. bench/startup times its map against the player's.
#include <QApplication>
#include <QPainter>
#include <QWidget>

class EmptyWindow : public QWidget {
public:
    EmptyWindow() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool) {
        setFixedSize(300, 150);
        move(16, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x30, 0x60, 0x90));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EmptyWindow w;
    w.show();
    return app.exec();
}
