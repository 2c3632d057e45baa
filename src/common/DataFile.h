#pragma once
// Data.dat in the application folder: 128-byte records, record n (from 1) at byte
// (n - 1) * 128, each holding one 16-bit little-endian signed value in its first two
// bytes. Records 1 (time display), 2 (tray icon), 3 (keep playing), 5 (playlist shown).

#include <QString>
#include <cstdint>

struct DataRecords {
    int16_t showRemaining = 0;  // record 1
    int16_t trayIcon = 0;       // record 2
    int16_t keepPlaying = 0;    // record 3
    int16_t listShown = 0;      // record 5
};

QString DataFilePath();   // StatePath() + "/Data.dat"
// Reads the four records; a record beyond the end reads 0. A missing file is
// created empty, as the player's start-up does (a link in its place is replaced by
// the new file). A FIFO, a device, a folder or a file far larger than five records
// reads as all zeros and is never read further.
DataRecords ReadDataFile(const QString& path = DataFilePath());
// Writes the four records (record 4 and the unused bytes stay as they were, zero in a
// new file), replacing the file atomically (a link there is replaced, never written
// through). False on failure.
bool WriteDataFile(const DataRecords& records, const QString& path = DataFilePath());
