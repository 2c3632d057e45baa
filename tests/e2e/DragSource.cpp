// A drag source for the end-to-end tests: a small window that, when the left button is
// pressed in it, starts a drag of the paths named on its command line as a
// "text/uri-list" of file:// URIs (the form a file manager offers), or with --text of
// plain text only. The drag goes through the X server's drag-and-drop protocol like
// any other program's. When it ends, the action the drop target chose is printed on
// standard output ("copy", "move", "link" or "none"); the program goes on answering the
// target's requests for the data (which come after the drop) for a few seconds, then
// quits.
//
// drag-source [--text] PATH...

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {
class Source : public QWidget {
public:
    Source(QStringList paths, bool textOnly) : paths_(std::move(paths)), textOnly_(textOnly)
    {
        setWindowTitle(QStringLiteral("drag source"));
        setFixedSize(120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) return;
        auto* data = new QMimeData;
        if (textOnly_) {
            data->setText(paths_.join(QLatin1Char('\n')));
        } else {
            QList<QUrl> urls;
            for (const QString& p : paths_) urls.append(QUrl::fromLocalFile(p));
            data->setUrls(urls);
            data->removeFormat(QStringLiteral("text/plain"));
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        const char* name = action == Qt::CopyAction   ? "copy"
                           : action == Qt::MoveAction ? "move"
                           : action == Qt::LinkAction ? "link"
                                                      : "none";
        std::printf("%s\n", name);
        std::fflush(stdout);
        QTimer::singleShot(5000, qApp, &QApplication::quit);
    }

private:
    QStringList paths_;
    bool textOnly_;
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const bool textOnly = args.removeAll(QStringLiteral("--text")) > 0;
    Source source(args, textOnly);
    source.show();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
