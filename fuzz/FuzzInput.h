#pragma once
// Shared by the fuzz targets: the input as a file, and a check that stops the run.

#include <QString>
#include <cstddef>
#include <cstdint>

// Writes the bytes to a file of the given name in a temporary folder that lives as long
// as the process (under TMPDIR), replacing what was there; returns its path.
QString WriteFuzzFile(const QString& name, const uint8_t* data, size_t size);

// Aborts with the message when condition is false, so libFuzzer keeps the input.
void FuzzCheck(bool condition, const char* message);
