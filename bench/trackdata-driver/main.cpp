// trackdata_bench WORKDIR BASE_MP3: times saving, loading and sorting playlists of
// 1,000 and 32,767 entries, and TrackTitle over 1,000 and 10,000 tagged MP3 files (made
// in WORKDIR/tagged from BASE_MP3, each with its own ID3v1 tag, once). Prints
// "name: value" lines, each the median of several runs in milliseconds.
//
// trackdata_bench --pls WORKDIR: loads a PLS list of 1,000,000 sections (made in
// WORKDIR once) and prints the median load time and the process's peak resident
// memory in MB; run in a process of its own so that the peak is the load's.

#include "playlist/ListFiles.h"
#include "playlist/PlaylistStore.h"
#include "playlist/SortByTitle.h"
#include "playlist/TrackTitle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <sys/resource.h>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

namespace {
constexpr int kTaggedFiles = 10000;

double medianMs(int runs, const std::function<void()>& setUp, const std::function<void()>& timed) {
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        setUp();
        QElapsedTimer timer;
        timer.start();
        timed();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void print(const char* name, double ms) { std::printf("%s: %.1f\n", name, ms); }

// Titles whose first letters spread over every group of the sort: Greek, accented
// Greek, Latin, digits, blanks and other script.
void playlistOf(int n, QStringList& paths, QStringList& titles) {
    static const char* const kWords[] = {"Άλφα", "beta", "Γάμμα", "delta", "Ωμέγα", "42 Lines", "zeta",
                                         "Ήλιος", "Xray", " blank", "μέλι", "Kilo", "Яблоко", "ψάρι"};
    paths.clear();
    titles.clear();
    for (int i = 0; i < n; ++i) {
        const QString word = QString::fromUtf8(kWords[i % std::size(kWords)]);
        titles << word + QStringLiteral(" Band %1 - Song number %2").arg(i % 311).arg(i);
        paths << QStringLiteral("/home/listener/Music/Band %1/Album %2/%3 %4 track.mp3")
                     .arg(i % 311).arg(i % 17).arg(i, 5, 10, QChar(u'0')).arg(word);
    }
}

QByteArray tagFor(int i) {
    const auto field = [](QByteArray text, int width) {
        text.truncate(width);
        return text + QByteArray(width - text.size(), '\0');
    };
    return "TAG" + field("Song " + QByteArray::number(i), 30) + field("Artist " + QByteArray::number(i % 97), 30) +
           field("Album", 30) + "2001" + field("", 30) + char(17);
}

// WORKDIR/tagged/track-NNNNN.mp3, made once.
QStringList taggedFiles(const QString& work, const QString& baseMp3) {
    const QString folder = work + "/tagged";
    QStringList files;
    for (int i = 0; i < kTaggedFiles; ++i) files << folder + QStringLiteral("/track-%1.mp3").arg(i, 5, 10, QChar(u'0'));
    const QString done = folder + "/.complete";
    if (QFile::exists(done)) return files;
    QFile base(baseMp3);
    if (!base.open(QIODevice::ReadOnly)) return {};
    const QByteArray audio = base.readAll();
    QDir().mkpath(folder);
    for (int i = 0; i < kTaggedFiles; ++i) {
        QFile f(files.at(i));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(audio + tagFor(i)) < 0) return {};
    }
    QFile(done).open(QIODevice::WriteOnly);
    return files;
}

// 10,000 files, a quarter each of ID3v1 MP3 (the tagged files above), ID3v2-only MP3,
// FLAC and Opus: copies of the base files, in that order, interleaved.
QStringList mixedFiles(const QString& work, const QStringList& tagged, const QStringList& bases) {
    const QString folder = work + "/mixed";
    QDir().mkpath(folder);
    const QStringList extensions{"mp3", "flac", "opus"};
    QStringList files;
    for (int i = 0; i < kTaggedFiles; ++i) {
        const int kind = i % 4;
        if (kind == 0) {
            files << tagged.at(i);
            continue;
        }
        const QString path = folder + QStringLiteral("/track-%1.%2").arg(i, 5, 10, QChar(u'0')).arg(extensions.at(kind - 1));
        if (!QFileInfo::exists(path) && !QFile::copy(bases.at(kind - 1), path)) return {};
        files << path;
    }
    return files;
}

void benchLists(const QString& work, int n, const char* loadName, const char* saveName, const char* sortName) {
    QStringList paths, titles;
    playlistOf(n, paths, titles);
    PlaylistStore store;
    store.replaceAll(paths, titles);
    const QString file = work + QStringLiteral("/bench-%1.list").arg(n);

    const double save = medianMs(7, [] {}, [&] { SaveList(store, file); });
    PlaylistStore loaded;
    const double load = medianMs(7, [&] { loaded.clear(); }, [&] { LoadList(loaded, file); });
    if (loaded.paths() != store.paths() || loaded.lines() != store.lines())
        std::fprintf(stderr, "warning: the list read back differs from the one saved\n");
    PlaylistStore sorting;
    const double sort = medianMs(7, [&] { sorting.replaceAll(paths, titles); }, [&] { SortByTitle(sorting); });

    print(loadName, load);
    print(saveName, save);
    print(sortName, sort);
}

void benchTitles(const QStringList& files, int n, const char* name, bool mixed = false) {
    const QStringList some = files.mid(0, n);
    qsizetype total = 0;
    for (const QString& f : some) total += TrackTitle(f, false).size();   // warms the cache
    const double ms = medianMs(5, [] {}, [&] {
        for (const QString& f : some) total += TrackTitle(f, false).size();
    });
    if (TrackTitle(some.first(), false) != QLatin1String("Artist 0 - Song 0"))
        std::fprintf(stderr, "warning: the titles do not come from the tags\n");
    for (int i = 1; mixed && i < std::min<int>(4, int(some.size())); ++i)
        if (!TrackTitle(some.at(i), false).startsWith(QLatin1String("Rich Artist - ")))
            std::fprintf(stderr, "warning: %s is not titled by its richer tag\n", qPrintable(some.at(i)));
    print(name, ms);
    (void)total;
}
}  // namespace

// A PLS list of 1,000,000 sections: the [playlist] section with 1,000 entries (File,
// Title and Length keys, NumberOfEntries after them), then 999,999 sections of one key
// each, as a damaged or hostile list may carry.
QString hugePls(const QString& work) {
    const QString path = work + QStringLiteral("/sections-1000000.pls");
    if (QFileInfo(path).size() > 0) return path;
    QByteArray text = "[playlist]\r\n";
    for (int i = 1; i <= 1000; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "File" + n + "=/music/Band " + n + "/track " + n + ".mp3\r\nTitle" + n + "=Band " + n +
                " - Song " + n + "\r\nLength" + n + "=215\r\n";
    }
    text += "NumberOfEntries=1000\r\nVersion=2\r\n";
    for (int i = 2; i <= 1000000; ++i) text += "[e" + QByteArray::number(i) + "]\r\nk=v\r\n";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size()) return QString();
    return path;
}

int benchHugePls(const QString& work) {
    const QString path = hugePls(work);
    if (path.isEmpty()) {
        std::fprintf(stderr, "trackdata_bench: cannot make the PLS list in %s\n", qPrintable(work));
        return 1;
    }
    PlaylistStore loaded;
    const double ms = medianMs(5, [&] { loaded.clear(); }, [&] { LoadList(loaded, path); });
    if (loaded.count() != 1000 || loaded.title(999) != QLatin1String("Band 1000 - Song 1000"))
        std::fprintf(stderr, "warning: the PLS list read back has %d entries\n", loaded.count());
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    print("pls_1000000_load_ms", ms);
    print("pls_1000000_peak_rss_mb", double(usage.ru_maxrss) / 1024.0);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--pls") {
        const QString work = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(work);
        return benchHugePls(work);
    }
    if (argc != 3 && argc != 6) {
        std::fprintf(stderr, "usage: trackdata_bench WORKDIR BASE_MP3 [BASE_ID3V2_MP3 BASE_FLAC BASE_OPUS]\n");
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(work);
    const QStringList files = taggedFiles(work, QString::fromLocal8Bit(argv[2]));
    if (files.size() != kTaggedFiles) {
        std::fprintf(stderr, "trackdata_bench: cannot make the tagged files in %s\n", argv[1]);
        return 1;
    }

    benchLists(work, 1000, "load_list_1000_ms", "save_list_1000_ms", "sort_1000_ms");
    benchTitles(files, 1000, "titles_1000_ms");
    benchLists(work, PlaylistStore::kMaxEntries, "load_list_32767_ms", "save_list_32767_ms", "sort_32767_ms");
    benchTitles(files, kTaggedFiles, "titles_10000_ms");
    if (argc == 6) {
        const QStringList bases{QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                                QString::fromLocal8Bit(argv[5])};
        const QStringList mixed = mixedFiles(work, files, bases);
        if (mixed.size() != kTaggedFiles) {
            std::fprintf(stderr, "trackdata_bench: cannot make the mixed files in %s\n", argv[1]);
            return 1;
        }
        benchTitles(mixed, kTaggedFiles, "titles_10000_mixed_ms", true);
    }
    return 0;
}
