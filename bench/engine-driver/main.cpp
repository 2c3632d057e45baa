// The engine's side of bench/engine: drives the media engine through the player's own
// MCI_* functions, the way the player does (one alias, a status poll every second).
//
//   engine-driver play FILE SECONDS   plays FILE for SECONDS, polling like the player;
//                                     prints peak_rss_kib
//   engine-driver open FILE COUNT     opens and closes FILE COUNT times; prints
//                                     open_ms_median and open_ms_first
//   engine-driver cycles FILE COUNT   COUNT open/play/close cycles; prints the resident
//                                     size after the warm-up cycles and at the end
// Exit status 1 when the engine refuses the file.

#include "media/ModuleMCI.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QString kAlias = QStringLiteral("ToTrexonTragoydi");

// A field of /proc/self/status in KiB (VmRSS, VmHWM).
long StatusKib(const char* field) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qsizetype(std::strlen(field)) + 1).trimmed().split(' ')[0].toLong();
    return -1;
}

bool Open(const QString& file) {
    const QString result = MCI_Open(0, kAlias, file, "MPEGVideo");
    if (result != "Success") {
        std::fprintf(stderr, "open %s: %s\n", qPrintable(file), qPrintable(result));
        return false;
    }
    MCI_LengthMs(kAlias);
    MCI_VideoSize(kAlias, "cx");
    return true;
}

int Play(const QString& file, int seconds) {
    if (!Open(file)) return 1;
    QString from, to;
    MCI_Play(kAlias, from, to);
    for (int i = 0; i < seconds; ++i) {
        QThread::sleep(1);
        MCI_StatusMode(kAlias);
        int32_t cache = 0;
        MCI_IsAtEnd(kAlias, cache);
    }
    MCI_Close(kAlias);
    std::printf("peak_rss_kib: %ld\n", StatusKib("VmHWM:"));
    return 0;
}

int OpenTimes(const QString& file, int count) {
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        if (!Open(file)) return 1;
        ms.push_back(t.nsecsElapsed() / 1e6);
        MCI_Close(kAlias);
    }
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    const double median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    std::printf("open_ms_median: %.1f\nopen_ms_first: %.1f\n", median, first);
    return 0;
}

int Cycles(const QString& file, int count) {
    const int warmUp = std::min(count, 20);
    long warm = 0;
    for (int i = 0; i < count; ++i) {
        if (!Open(file)) return 1;
        QString from = "1000", to = "1030";
        MCI_Play(kAlias, from, to);
        for (int k = 0; k < 100 && MCI_StatusMode(kAlias) == "playing"; ++k) QThread::msleep(5);
        MCI_Close(kAlias);
        if (i + 1 == warmUp) warm = StatusKib("VmRSS:");
    }
    std::printf("rss_kib_after_warm_up: %ld\nrss_kib_at_end: %ld\n", warm, StatusKib("VmRSS:"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: engine-driver play|open|cycles FILE N\n");
        return 2;
    }
    const QString mode = argv[1];
    const QString file = QString::fromLocal8Bit(argv[2]);
    const int n = std::atoi(argv[3]);
    if (mode == "play") return Play(file, n);
    if (mode == "open") return OpenTimes(file, n);
    if (mode == "cycles") return Cycles(file, n);
    return 2;
}
