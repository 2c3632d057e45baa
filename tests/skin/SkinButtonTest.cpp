// The skinned button every clickable control of the skinned windows is: the click
// rule, the keys, what assistive tools see, and the captions laid on it.

#include "skin/SkinButton.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class SkinButtonTest : public QObject {
    Q_OBJECT
private slots:
    // A click counts only when the left button's press and release land on the button.
    void clickRule_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left, released inside") << int(Qt::LeftButton) << QPoint(10, 5) << 1 << 1;
        QTest::newRow("left, released outside") << int(Qt::LeftButton) << QPoint(300, 5) << 1 << 0;
        QTest::newRow("left, released just past the edge") << int(Qt::LeftButton) << QPoint(40, 5) << 1 << 0;
        QTest::newRow("right, released inside") << int(Qt::RightButton) << QPoint(10, 5) << 0 << 0;
    }

    void clickRule() {
        QFETCH(int, button);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, presses);
        QFETCH(int, clicks);
        QWidget window;
        SkinButton b(&window);
        b.setGeometry(0, 0, 40, 20);
        window.show();
        QSignalSpy pressed(&b, &SkinButton::pressed);
        QSignalSpy clicked(&b, &SkinButton::clicked);
        const auto which = Qt::MouseButton(button);
        QTest::mousePress(&b, which, {}, QPoint(10, 5));
        QTest::mouseRelease(&b, which, {}, releaseAt);
        QCOMPARE(pressed.count(), presses);
        QCOMPARE(clicked.count(), clicks);
    }

    // Tab reaches the button and Space presses it; a mouse click leaves the keyboard
    // focus where it was (the playlist keeps its keys).
    void keysAndFocus() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(&window);
        auto* b = new SkinButton(&window, "b");
        b->setMinimumSize(40, 20);
        layout->addWidget(edit);
        layout->addWidget(b);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        QSignalSpy clicked(b, &SkinButton::clicked);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
        QVERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(b->hasFocus());
        QTest::keyClick(b, Qt::Key_Space);
        QCOMPARE(clicked.count(), 2);
    }

    // Assistive tools see a button named by its text, or by its tool tip when it
    // shows only a picture.
    void accessibleButton() {
        QWidget window;
        SkinButton picture(&window), text(&window);
        picture.setToolTip("Play");
        text.setText("00:00");
        for (auto [button, name] : {std::pair{&picture, "Play"}, std::pair{&text, "00:00"}}) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
            QVERIFY(a);
            QCOMPARE(a->role(), QAccessible::Button);
            QCOMPARE(a->text(QAccessible::Name), QString(name));
        }
    }

    // A caption laid on the button (the playlist window's ADD, LIST, ...) draws in its
    // own text colour, not in the platform's button text colour.
    void captionKeepsItsTextColour() {
        SkinButton b;
        b.resize(60, 18);
        b.setFace(QPixmap());
        auto* label = new QLabel("ADD", &b);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor(1, 2, 3));
        label->setPalette(p);
        QCOMPARE(label->foregroundRole(), QPalette::WindowText);
        QCOMPARE(label->palette().color(label->foregroundRole()), QColor(1, 2, 3));
    }

    // setFace shows the whole picture unscaled at the top-left and is cut again on a
    // resize; what the picture does not cover shows the fill colour.
    void faceFollowsResize() {
        QPixmap face(20, 10);
        face.fill(Qt::red);
        SkinButton b;
        b.resize(10, 5);
        b.show();
        b.setFace(face);
        b.resize(30, 10);
        const QImage shot = b.snapshot();
        QCOMPARE(shot.pixelColor(19, 9), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(25, 5), b.fillColor());
    }
};

QTEST_MAIN(SkinButtonTest)
#include "SkinButtonTest.moc"
