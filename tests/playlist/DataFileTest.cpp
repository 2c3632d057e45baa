// Data.dat: 16-bit little-endian values at the start of 128-byte records 1, 2, 3 and 5.

#include "common/DataFile.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// Both directions are checked against raw bytes: the read tests lay out a file by hand and compare
// the four fields, the write tests compare the file's bytes with a layout built the same way. B
// and Records make those byte arrays, and ReadBytes gets a file back, as an empty array when it
// cannot be opened. Each test makes its TestEnv first, because the path used when none is given
// lies in that environment's program folder.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes of a literal, zero bytes included.
template <size_t N>
QByteArray B(const char (&s)[N]) { return QByteArray(s, N - 1); }

// Record n starts at (n - 1) * 128, so the default 640 bytes hold five records and 512 is the
// start of the fifth. Each value replaces as many bytes as it has, which keeps the later offsets
// in place.
QByteArray Records(std::initializer_list<std::pair<int, QByteArray>> at, int size = 640) {
    QByteArray bytes(size, '\0');
    for (const auto& [offset, value] : at) bytes.replace(offset, value.size(), value);
    return bytes;
}

TEST(DataFile, RecordsAreTakenByOffset) {
    TestEnv env;
    struct Case { const char* name; QByteArray bytes; DataRecords expected; };
    // In the 513-byte file only the low byte of record 5 exists and the missing high byte counts
    // as zero, giving 5. Bytes 34 12 read as 0x1234, and 00 80 as -32768 because the values are
    // signed. Record 4 reaches no field: 07 07 in the first row changes nothing.
    const Case cases[] = {
        {"Full", Records({{0, B("\x01\x00")}, {128, B("\x01\x00")}, {256, B("\x01\x00")}, {384, B("\x07\x07")}, {512, B("\xFF\xFF")}}),
         {1, 1, 1, -1}},
        {"TwoBytes", B("\x01\x00"), {1, 0, 0, 0}},
        {"Empty", QByteArray(), {0, 0, 0, 0}},
        {"EndsInsideRecord5", Records({{256, B("\x01\x00")}, {512, B("\x05")}}, 513), {0, 0, 1, 5}},
        {"LittleEndianAndSigned", Records({{0, B("\x34\x12")}, {128, B("\x00\x80")}, {256, B("\x02\x00")}}, 300),
         {0x1234, -32768, 2, 0}},
        {"OtherBytesIgnored", Records({{1, B("\x00\xAA\xBB")}, {130, B("\xCC")}, {514, B("\xDD")}}), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const QString path = env.writeFile(QString("data/") + c.name + ".dat", c.bytes);
        const DataRecords r = ReadDataFile(path);
        EXPECT_EQ(c.expected.showRemaining, r.showRemaining) << c.name;
        EXPECT_EQ(c.expected.trayIcon, r.trayIcon) << c.name;
        EXPECT_EQ(c.expected.keepPlaying, r.keepPlaying) << c.name;
        EXPECT_EQ(c.expected.listShown, r.listShown) << c.name;
        EXPECT_EQ(c.bytes, ReadBytes(path)) << "a read changed the file " << c.name;
    }
}

TEST(DataFile, AMissingFileIsCreatedEmptyAndReadsZero) {
    TestEnv env;
    EXPECT_EQ(env.appDir() + "/Data.dat", DataFilePath());
    ASSERT_FALSE(QFile::exists(DataFilePath()));
    const DataRecords r = ReadDataFile();
    EXPECT_EQ(0, r.showRemaining);
    EXPECT_EQ(0, r.trayIcon);
    EXPECT_EQ(0, r.keepPlaying);
    EXPECT_EQ(0, r.listShown);
    ASSERT_TRUE(QFile::exists(DataFilePath()));
    EXPECT_EQ(0, QFileInfo(DataFilePath()).size());
}

TEST(DataFile, WriteLaysOutRecordsAndKeepsTheRest) {
    TestEnv env;
    ASSERT_TRUE(WriteDataFile({1, 0, 1, -1}));
    const QByteArray fresh = ReadBytes(DataFilePath());
    EXPECT_EQ(Records({{0, B("\x01\x00")}, {256, B("\x01\x00")}, {512, B("\xFF\xFF")}}), fresh);

    // Record 4 and the unused bytes of an older, longer file stay as they were.
    QByteArray old = Records({{0, B("\x01\x00")}, {50, B("keep")}, {384, B("\x09\x09")}, {700, B("tail")}}, 800);
    const QString path = env.writeFile("old/Data.dat", old);
    ASSERT_TRUE(WriteDataFile({0, 1, 0, 0}, path));
    // The expected bytes are the old ones with just the two changed fields patched in; keepPlaying
    // and listShown were zero before and stay so.
    old.replace(0, 2, B("\x00\x00"));
    old.replace(128, 2, B("\x01\x00"));
    EXPECT_EQ(old, ReadBytes(path));
    const DataRecords back = ReadDataFile(path);
    EXPECT_EQ(1, back.trayIcon);
    EXPECT_EQ(0, back.showRemaining);

    // A short file grows to whole records.
    const QString shortPath = env.writeFile("short/Data.dat", B("\x01\x00"));
    ASSERT_TRUE(WriteDataFile({1, 1, 1, 0}, shortPath));
    EXPECT_EQ(640, ReadBytes(shortPath).size());
}

TEST(DataFile, WriteFailsWithoutHarm) {
    TestEnv env;
    EXPECT_FALSE(WriteDataFile({1, 1, 1, 1}, env.root() + "/missing folder/Data.dat"));
    QDir(env.root()).mkpath("Data.dat");
    EXPECT_FALSE(WriteDataFile({1, 1, 1, 1}, env.root() + "/Data.dat"));
    EXPECT_TRUE(QFileInfo(env.root() + "/Data.dat").isDir());
    const DataRecords r = ReadDataFile(env.root() + "/Data.dat");   // a folder reads as zeros
    EXPECT_EQ(0, r.showRemaining);
}
}  // namespace
