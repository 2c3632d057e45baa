// The message box: the real box (caption, plain text, buttons, icon, the answer of the
// button pressed, Escape on Yes/No) and the responder that answers it in tests.

#include "common/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// Runs check on the modal box once it is up, then presses key on it.
void AnswerBox(std::function<void(QMessageBox*)> check, int key)
{
    // ShowMessage blocks while the modal box is up, so the zero timer is queued first and fires
    // inside the box's own event loop. AnswerBox has returned by then, hence the copies of check
    // and key; the locals check refers to are still alive because realBox is waiting in
    // ShowMessage.
    QTimer::singleShot(0, [check, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // A failed comparison returns from check only, so the key press that follows still goes to
        // the box.
        check(box);
        QTest::keyClick(box, static_cast<Qt::Key>(key));
    });
}
}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void realBox_data()
    {
        // The enums travel as plain int, which needs no metatype declaration, and realBox casts
        // them back. The type in each QFETCH must match its column here.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        const int ok = int(MessageButtons::Ok), yesNo = int(MessageButtons::YesNo);
        QTest::addRow("ok, Enter") << ok << int(MessageIcon::None) << int(Qt::Key_Return) << int(MessageAnswer::Ok);
        // The single button of an OK box also serves as its escape button, so Escape answers Ok
        // here.
        QTest::addRow("ok, Escape") << ok << int(MessageIcon::None) << int(Qt::Key_Escape) << int(MessageAnswer::Ok);
        QTest::addRow("yes/no, Enter is Yes") << yesNo << int(MessageIcon::Question) << int(Qt::Key_Return)
                                              << int(MessageAnswer::Yes);
        QTest::addRow("yes/no, Escape is No") << yesNo << int(MessageIcon::Question) << int(Qt::Key_Escape)
                                              << int(MessageAnswer::No);
    }
    void realBox()
    {
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(int, key);
        QFETCH(int, answer);
        // The tags and the line break must come back unaltered; the plain text format shows the
        // tags instead of turning the word bold.
        const QString text = QStringLiteral("<b>first</b> line\nsecond line");
        bool checked = false;
        AnswerBox(
            [&](QMessageBox* box) {
                QCOMPARE(box->windowTitle(), QStringLiteral("Tindrel"));
                QCOMPARE(box->text(), text);
                QCOMPARE(box->textFormat(), Qt::PlainText);
                const auto expected = buttons == int(MessageButtons::Ok)
                                          ? QMessageBox::StandardButtons(QMessageBox::Ok)
                                          : QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No);
                QCOMPARE(box->standardButtons(), expected);
                QCOMPARE(box->icon(), icon == int(MessageIcon::Question) ? QMessageBox::Question
                                                                         : QMessageBox::NoIcon);
                // Reached only when the comparisons above passed, because a failing QCOMPARE
                // returns from the lambda and leaves the flag false.
                checked = true;
            },
            key);
        const MessageAnswer got = ShowMessage(text, MessageButtons(buttons), MessageIcon(icon));
        QVERIFY(checked);
        QCOMPARE(int(got), answer);
    }

    void responderAnswersAndRecords()
    {
        {
            ScopedMessageResponder outer(MessageAnswer::Yes);
            {
                ScopedMessageResponder inner(MessageAnswer::No);
                QCOMPARE(ShowMessage("remove?", MessageButtons::YesNo, MessageIcon::Question), MessageAnswer::No);
                // An OK box answers Ok whatever the responder holds.
                QCOMPARE(ShowMessage("done"), MessageAnswer::Ok);
                // Both calls are recorded in order, the OK box included: entry 0 is the question,
                // entry 1 the box with default buttons.
                QCOMPARE(inner.shown().size(), size_t(2));
                QCOMPARE(inner.shown()[0].caption, QStringLiteral("Tindrel"));
                QCOMPARE(inner.shown()[0].text, QStringLiteral("remove?"));
                QCOMPARE(inner.shown()[0].buttons, MessageButtons::YesNo);
                QCOMPARE(inner.shown()[0].icon, MessageIcon::Question);
                QCOMPARE(inner.shown()[1].buttons, MessageButtons::Ok);
            }
            // The outer responder is back once the inner one goes.
            QCOMPARE(ShowMessage("again?", MessageButtons::YesNo), MessageAnswer::Yes);
            // One, not three: the two requests made under the inner responder were recorded by
            // that one alone.
            QCOMPARE(outer.shown().size(), size_t(1));
        }
        // A responder that answers Ok to a question counts as No.
        SetMessageResponder([](const MessageRequest&) { return MessageAnswer::Ok; });
        QCOMPARE(ShowMessage("sure?", MessageButtons::YesNo), MessageAnswer::No);
        // The lambda was set without a scoped object, so it has to be taken out by hand.
        SetMessageResponder({});
    }
};

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
