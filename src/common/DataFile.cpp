#include "common/DataFile.h"

#include "common/AppPath.h"
#include "platform/Files.h"
#include "platform/ReadFile.h"

namespace {
constexpr int kRecordSize = 128;
constexpr int kRecordCount = 5;   // record 4 is never used; the file is laid out to record 5

qsizetype offsetOf(int record) { return qsizetype(record - 1) * kRecordSize; }

// The 16-bit little-endian value at the start of record n; bytes past the end read 0.
int16_t valueAt(const QByteArray& bytes, int record) {
    const qsizetype at = offsetOf(record);
    const auto byte = [&](qsizetype i) -> uint16_t {
        return i < bytes.size() ? static_cast<uint8_t>(bytes.at(i)) : 0;
    };
    return static_cast<int16_t>(static_cast<uint16_t>(byte(at) | (byte(at + 1) << 8)));
}

void putValue(QByteArray& bytes, int record, int16_t value) {
    const qsizetype at = offsetOf(record);
    const auto bits = static_cast<uint16_t>(value);
    bytes[at] = static_cast<char>(bits & 0xff);
    bytes[at + 1] = static_cast<char>(bits >> 8);
}

// The file's bytes; empty for a file that is missing or cannot be read, and for
// anything but a regular file of a record file's size (a FIFO, a device).
QByteArray readAll(const QString& path) {
    return platform::ReadInputFile(path, platform::InputFile::Records).value_or(QByteArray());
}
}  // namespace

QString DataFilePath() { return StatePath() + QStringLiteral("/Data.dat"); }

DataRecords ReadDataFile(const QString& path) {
    if (!platform::FileExists(path)) {
        platform::WriteFileAtomically(path, QByteArray());
        return {};
    }
    const QByteArray bytes = readAll(path);
    DataRecords records;
    records.showRemaining = valueAt(bytes, 1);
    records.trayIcon = valueAt(bytes, 2);
    records.keepPlaying = valueAt(bytes, 3);
    records.listShown = valueAt(bytes, 5);
    return records;
}

bool WriteDataFile(const DataRecords& records, const QString& path) {
    QByteArray bytes = readAll(path);
    if (bytes.size() < kRecordCount * kRecordSize) bytes.resize(kRecordCount * kRecordSize, '\0');
    putValue(bytes, 1, records.showRemaining);
    putValue(bytes, 2, records.trayIcon);
    putValue(bytes, 3, records.keepPlaying);
    putValue(bytes, 5, records.listShown);
    return platform::WriteFileAtomically(path, bytes);
}
