/*
 * Puts the fuzzer's bytes on disk for readers that take a path, and turns a failed expectation,
 * including a failed write here, into an abort.
 */
#include "FuzzInput.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

QString WriteFuzzFile(const QString& name, const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    if (!dir.isValid()) FuzzCheck(false, "no temporary folder");
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) FuzzCheck(false, "cannot write the input file");
    if (file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        FuzzCheck(false, "cannot write the input file");
    // Closing flushes QFile's buffer, so a reader that opens the path next sees every byte.
    file.close();
    return path;
}

void FuzzCheck(bool condition, const char* message) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", message);
    std::abort();
}
