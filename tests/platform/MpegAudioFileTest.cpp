// Where a run of zeros that fills a file to its end begins: holes of a sparse file and
// written zeros alike, the scan of written zeros bounded.

#include "TestEnv.h"
#include "platform/MpegAudioFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file of parts in order: bytes written, or a hole of that many bytes (`hole`).
struct Part {
    QByteArray bytes;
    qint64 hole = 0;
};

QString MakeFile(const TestEnv& env, const QString& name, const std::vector<Part>& parts) {
    const QString path = env.root() + "/" + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    qint64 at = 0;
    for (const Part& p : parts) {
        if (p.hole > 0) {
            at += p.hole;
            if (!f.resize(at) || !f.seek(at)) return QString();
        } else {
            if (f.write(p.bytes) != p.bytes.size()) return QString();
            at += p.bytes.size();
        }
    }
    return path;
}

uint64_t TailOf(const QString& path, uint64_t* size = nullptr) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return ~0ull;
    if (size) *size = uint64_t(f.size());
    return platform::ZeroTailStart(f.handle(), uint64_t(f.size()));
}

TEST(ZeroTail, FoundInHolesAndInWrittenZeros) {
    TestEnv env;
    constexpr qint64 kMiB = 1 << 20;
    const struct {
        const char* what;
        std::vector<Part> parts;
        uint64_t start;
    } cases[] = {
        {"no zeros at the end", {{"abc"}}, 3},
        {"zeros inside, not at the end", {{QByteArray("a\0\0b", 4)}}, 4},
        {"a hole to the end", {{"abc"}, {{}, kMiB}}, 3},
        {"written zeros to the end", {{"abc"}, {QByteArray(kMiB, '\0')}}, 3},
        {"written zeros, then a hole", {{"abc"}, {QByteArray(100000, '\0')}, {{}, kMiB}}, 3},
        {"data between two holes", {{"abc"}, {{}, kMiB}, {"x"}, {{}, kMiB}}, uint64_t(kMiB) + 4},
        {"nothing but a hole", {{{}, kMiB}}, 0},
        {"an empty file", {}, 0},
    };
    for (const auto& c : cases) {
        const QString path = MakeFile(env, "f", c.parts);
        ASSERT_FALSE(path.isEmpty()) << c.what;
        EXPECT_EQ(TailOf(path), c.start) << c.what;
    }
}

// Written zeros beyond the scan's bound: the start given is where the scan stopped, and
// every byte after it is a zero all the same.
TEST(ZeroTail, ALongRunOfWrittenZerosIsScannedOnlySoFar) {
    TestEnv env;
    const qint64 zeros = qint64(platform::kMaxZeroScanBytes) + (4 << 20);
    const QString path = MakeFile(env, "long", {{"abc"}, {QByteArray(zeros, '\0')}});
    ASSERT_FALSE(path.isEmpty());
    uint64_t size = 0;
    const uint64_t start = TailOf(path, &size);
    EXPECT_GT(start, 3u);
    EXPECT_LE(start, size - platform::kMaxZeroScanBytes);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.seek(qint64(start)));
    const QByteArray after = f.readAll();
    EXPECT_EQ(after.count('\0'), after.size());
}

}  // namespace
