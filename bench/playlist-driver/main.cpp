// playlist_bench WORKDIR BASE_MP3: the playlist window (Form2 over a store and its
// adder, as the player makes them) taking many files, and its list scrolled.
//
// - A folder of 10,000 tagged MP3 files (made in WORKDIR/folder once, each BASE_MP3's
//   audio with its own ID3v1 tag) added through AddFolder, the folder chooser answered
//   at once; and the same files dropped on the list as a text/uri-list.
//   *_responsive_ms: from the moment the folder is chosen (the drop is released) until
//   the window handles its next event. *_max_stall_ms: the longest the window went
//   without handling events while the add ran (a 1 ms probe timer's longest gap).
//   *_titles_ms: until every entry is in the list with its title and the list has
//   painted. One unmeasured add first (the files' pages in the cache: a warm add), then
//   the median of three.
// - A list of 32,767 entries scrolled from the top to the bottom with the Down key:
//   for each key, the time from the key press until the list has painted the new
//   selection. scroll_32767_frame_ms_median and _max over the 32,766 steps.
//
// Prints "name: value" lines, times in milliseconds.

#include "common/Globals.h"
#include "playlist/Form2.h"
#include "playlist/Module2.h"
#include "playlist/PlaylistAdder.h"
#include "playlist/PlaylistStore.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {
constexpr int kFiles = 10000;
constexpr int kRuns = 3;

void print(const char* name, double value) { std::printf("%s: %.2f\n", name, value); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// One ID3v1 tag: "TAG", title, artist, album (30 each), year (4), comment (30), genre.
QByteArray Tag(const QByteArray& title, const QByteArray& artist)
{
    QByteArray tag(128, '\0');
    std::memcpy(tag.data(), "TAG", 3);
    std::memcpy(tag.data() + 3, title.constData(), std::min<qsizetype>(title.size(), 30));
    std::memcpy(tag.data() + 33, artist.constData(), std::min<qsizetype>(artist.size(), 30));
    std::memcpy(tag.data() + 63, "Bench Album", 11);
    std::memcpy(tag.data() + 93, "2024", 4);
    tag[127] = char(12);
    return tag;
}

// WORKDIR/folder with kFiles tagged MP3s, made once.
QStringList MakeFolder(const QString& work, const QString& baseMp3)
{
    const QString folder = work + QStringLiteral("/folder");
    QDir().mkpath(folder);
    QFile base(baseMp3);
    if (!base.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(baseMp3));
        std::exit(1);
    }
    const QByteArray audio = base.readAll();
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = folder + QStringLiteral("/%1 song.mp3").arg(i, 5, 10, QChar(u'0'));
        paths << path;
        if (QFile::exists(path)) continue;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        f.write(audio);
        f.write(Tag(QByteArrayLiteral("Song ") + QByteArray::number(i), QByteArrayLiteral("Band ") + QByteArray::number(i % 97)));
    }
    return paths;
}

struct AddFigures {
    double responsive = 0, maxStall = 0, titles = 0;
};

// Runs prepare, then start (which makes the add: the moment the user's choice is
// made) and the event loop until the adder is idle.
AddFigures TimeAdd(Form2& window, PlaylistAdder& adder, PlaylistStore& store, const std::function<void()>& prepare,
                   const std::function<void()>& start)
{
    store.clear();
    QApplication::processEvents();
    prepare();
    AddFigures f;
    QEventLoop loop;
    QElapsedTimer since, probeGap;
    bool answered = false;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        f.maxStall = std::max(f.maxStall, ms(probeGap));
        probeGap.start();
    });
    const auto idle = QObject::connect(&adder, &PlaylistAdder::busyChanged, [&](bool busy) {
        if (busy) return;
        window.List1()->viewport()->repaint();
        f.titles = ms(since);
        loop.quit();
    });
    since.start();
    QTimer::singleShot(0, [&] {
        f.responsive = ms(since);
        answered = true;
    });
    start();
    probeGap.start();
    probe.start();
    if (adder.busy()) loop.exec();
    QObject::disconnect(idle);
    if (!answered) QApplication::processEvents();
    if (store.count() != kFiles) {
        std::fprintf(stderr, "the add gave %d entries, not %d\n", store.count(), kFiles);
        std::exit(1);
    }
    return f;
}

void Report(const char* name, const std::vector<AddFigures>& runs)
{
    std::vector<double> responsive, stall, titles;
    for (const AddFigures& f : runs) {
        responsive.push_back(f.responsive);
        stall.push_back(f.maxStall);
        titles.push_back(f.titles);
    }
    const QByteArray n(name);
    print((n + "_responsive_ms").constData(), median(responsive));
    print((n + "_max_stall_ms").constData(), median(stall));
    print((n + "_titles_ms").constData(), median(titles));
}

// The drag of a file manager over the list (enter, move), then its release.
constexpr Qt::DropActions kOffered = Qt::CopyAction | Qt::MoveAction;

QPoint ListMiddle(QListView* list)
{
    return QPoint(list->viewport()->width() / 2, list->viewport()->height() / 2);
}

void DragOver(QListView* list, const QMimeData& data)
{
    QDragEnterEvent enter(ListMiddle(list), kOffered, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(ListMiddle(list), kOffered, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
}

void Release(QListView* list, const QMimeData& data)
{
    QDropEvent drop(QPointF(ListMiddle(list)), kOffered, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: playlist_bench WORKDIR BASE_MP3\n");
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[1]);
    const QStringList files = MakeFolder(work, QString::fromLocal8Bit(argv[2]));
    std::printf("qt_platform: %s\n", qPrintable(QGuiApplication::platformName()));

    g::GreekInterface = false;
    PlaylistStore store;
    PlaylistAdder adder(store);
    Form2 window(store, adder);
    window.resize(300, 150);
    window.show();
    QApplication::processEvents();

    // AddFolder, the folder chooser answered with the folder.
    const QString folder = work + QStringLiteral("/folder");
    SetFileDialogResponder([&](const FileDialogRequest&) { return folder; });
    std::vector<AddFigures> runs;
    for (int r = 0; r <= kRuns; ++r) {
        const AddFigures f = TimeAdd(window, adder, store, [] {}, [&] { window.AddFolder(); });
        if (r > 0) runs.push_back(f);
    }
    Report("add_folder_10000", runs);

    // A drop of the same files.
    QList<QUrl> urls;
    for (const QString& p : files) urls.append(QUrl::fromLocalFile(p));
    QMimeData data;
    data.setUrls(urls);
    runs.clear();
    for (int r = 0; r <= kRuns; ++r) {
        const AddFigures f = TimeAdd(
            window, adder, store, [&] { DragOver(window.List1(), data); }, [&] { Release(window.List1(), data); });
        if (r > 0) runs.push_back(f);
    }
    Report("drop_10000", runs);

    // The full list scrolled with the keyboard.
    QStringList paths, titles;
    for (int i = 0; i < PlaylistStore::kMaxEntries; ++i) {
        paths << QStringLiteral("/home/listener/Music/Band %1/%2 track.mp3").arg(i % 97).arg(i, 5, 10, QChar(u'0'));
        titles << QStringLiteral("Band %1 - Song number %2").arg(i % 97).arg(i);
    }
    store.replaceAll(paths, titles);
    QListView* list = window.List1();
    list->setFocus();
    window.setSelectedIndex(0);
    list->scrollToTop();
    PaintCounter counter;
    list->viewport()->installEventFilter(&counter);
    QApplication::processEvents();
    std::vector<double> frames;
    frames.reserve(PlaylistStore::kMaxEntries);
    for (int i = 1; i < PlaylistStore::kMaxEntries; ++i) {
        const int before = counter.paints;
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(list, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(list, &release);
        while (counter.paints == before && t.elapsed() < 1000) QApplication::processEvents();
        frames.push_back(ms(t));
    }
    if (window.selectedIndex() != PlaylistStore::kMaxEntries - 1) {
        std::fprintf(stderr, "the scroll ended at entry %d\n", window.selectedIndex());
        return 1;
    }
    print("scroll_32767_frame_ms_median", median(frames));
    print("scroll_32767_frame_ms_max", *std::max_element(frames.begin(), frames.end()));
    return 0;
}
