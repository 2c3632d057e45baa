#pragma once
// Saves that found no room (a full disk, a lost write): the old file is kept whole by
// the writer (platform::WriteFileAtomically), and the user learns of it on standard
// error, where the design has no message of its own (the saves at exit and at the
// end of a session). The player then ends with status 1. GUI thread.

#include <QString>

// Says on standard error that a file was not saved, why (the writer's last failure),
// and that its old contents are kept. Returns false, so a caller can pass it on.
bool ReportFailedSave();
// Whether a save of this run was reported as failed.
bool AnySaveFailed();
// The line ReportFailedSave writes for a failure ("PATH: reason").
QString FailedSaveText(const QString& failure);
