// Module2 over the real QFileDialog, answered by keys as a person would: the open
// dialog's result forms for one and for several files, a cancel, the save dialog with
// no question over an existing file, and the folder chooser.

#include "TestEnv.h"
#include "playlist/DialogResults.h"
#include "playlist/Module2.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
const QChar kNul(u'\0');

// Once the dialog is up and has listed its folder: checks it, fills its file name field
// with text as a person leaves it and presses key there. The name field's completion
// list, when it is open, is closed first, so the key reaches the dialog.
void Answer(std::function<void(QFileDialog*)> check, const QString& text, Qt::Key key = Qt::Key_Return)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    auto* timer = new QElapsedTimer;
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (!timer->isValid()) timer->start();
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        const bool listed = list && list->model() && list->model()->rowCount(list->rootIndex()) > 0;
        if (!listed && timer->elapsed() < 2000) return;
        poll->stop();
        poll->deleteLater();
        delete timer;
        check(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setFocus();
        name->setText(text);
        if (QCompleter* c = name->completer(); c && c->popup()->isVisible()) c->popup()->hide();
        QTest::keyClick(name, key);
    });
    poll->start();
}
}  // namespace

class Module2Test : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;
    QString music_;

private slots:
    void init()
    {
        env_ = std::make_unique<TestEnv>();
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) env_->writeFile(QString("music/") + name, "x");
        music_ = env_->root() + "/music";
    }
    void cleanup() { env_.reset(); }

    void openOneAndSeveral()
    {
        QWidget owner;
        const QString filter = MakeFilter({{"Mp3 Files (*.mp3)", "*.mp3"}, {"All Files (*.*)", "*.*"}});
        const unsigned flags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
        Answer(
            [&](QFileDialog* d) {
                QCOMPARE(d->windowTitle(), QString("Choose Files"));
                QCOMPARE(d->parentWidget(), &owner);
                QCOMPARE(QDir(d->directory()).absolutePath(), music_);
                QCOMPARE(d->nameFilters(), QStringList({"Mp3 Files (*.mp3)", "All Files (*)"}));
                QCOMPARE(d->selectedNameFilter(), QString("Mp3 Files (*.mp3)"));
                QCOMPARE(d->fileMode(), QFileDialog::ExistingFiles);
            },
            "\"c.mp3\" \"a.mp3\"");
        QCOMPARE(ShowOpenDialog(music_, &owner, filter, "Choose Files", flags),
                 music_ + kNul + "c.mp3" + kNul + "a.mp3" + kNul + kNul);

        Answer([](QFileDialog*) {}, "b.mp3");
        const QString one = ShowOpenDialog(music_, &owner, filter, "Choose Files", flags);
        QCOMPARE(one, music_ + "/b.mp3" + kNul + kNul);
        QCOMPARE(ParseOpenResult(one).paths, QStringList({music_ + "/b.mp3"}));

        Answer([](QFileDialog*) {}, "b.mp3", Qt::Key_Escape);
        QCOMPARE(ShowOpenDialog(music_, &owner, filter, "Choose Files", flags), QString());
    }

    void saveReplacesWithoutAQuestion()
    {
        const QString filter = MakeFilter({{"List (*.list)", "*.list"}, {"All Files (*.*)", "*.*"}});
        env_->writeFile("music/old.list", "x");
        Answer([](QFileDialog* d) { QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave); }, "old.list");
        // No overwrite question stands in the way: the dialog returns at once.
        QCOMPARE(ShowSaveDialog(music_, nullptr, filter, "Save List", OFN_EXPLORER | OFN_LONGNAMES),
                 music_ + "/old.list");
    }

    void folderChooser()
    {
        Answer(
            [](QFileDialog* d) {
                QCOMPARE(d->windowTitle(), QString("Mp3 Directory"));
                QCOMPARE(d->fileMode(), QFileDialog::Directory);
            },
            music_);
        QCOMPARE(BrowseForFolder("Mp3 Directory", nullptr), music_);
    }
};

QTEST_MAIN(Module2Test)
#include "Module2Test.moc"
