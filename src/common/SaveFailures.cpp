/*
 * Keeps one flag for the whole run: a reported failure sets it and nothing here clears it, so
 * AnySaveFailed stays true even if later saves succeed.
 */
#include "common/SaveFailures.h"

#include "platform/Files.h"

#include <cstdio>

namespace {
bool anyFailed = false;
}  // namespace

QString FailedSaveText(const QString& failure) {
    return QStringLiteral("tindrel: not saved, the old file is kept: ") +
           (failure.isEmpty() ? QStringLiteral("a file could not be written") : failure);
}

bool ReportFailedSave() {
    anyFailed = true;
    std::fprintf(stderr, "%s\n", FailedSaveText(platform::LastWriteFailure()).toLocal8Bit().constData());
    std::fflush(stderr);
    return false;
}

bool AnySaveFailed() { return anyFailed; }
