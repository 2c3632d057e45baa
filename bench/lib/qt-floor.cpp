// The floor for any Qt program: an empty frameless 300 x 150 tool window at (16, 16),
// painted in one flat colour. bench/startup times its map against the player's.
// Built with -DWITH_TEXT it also shows one line of text (the same font family as the
// player's), which measures what the first use of the font machinery costs.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QWidget>

class EmptyWindow : public QWidget {
public:
    EmptyWindow() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool) {
        setFixedSize(300, 150);
        move(16, 16);
#ifdef WITH_TEXT
        auto* label = new QLabel(QStringLiteral("Options    Tindrel    00:00"), this);
        label->setFont(QFont(QStringLiteral("Liberation Sans"), 9));
        label->move(8, 2);
        label->adjustSize();
#endif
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
