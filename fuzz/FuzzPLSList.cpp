// ReadPLSList on any file: the playlist's two lists stay the same length, numbered.
#include "FuzzListReader.h"
#include "playlist/ListFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzListReader([](PlaylistStore& s, const QString& p) { return ReadPLSList(s, p); }, "list.pls", data, size);
}
