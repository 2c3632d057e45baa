// ReadM3UList on any file: the playlist's two lists stay the same length, numbered.
#include "FuzzInput.h"
#include "playlist/ListFiles.h"
#include "playlist/PlaylistStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzFile("list.m3u", data, size);
    PlaylistStore store;
    // One entry present beforehand lets the check after a refused read tell an untouched store
    // from an emptied or extended one.
    store.append("/before.mp3", "Before");
    const bool read = ReadM3UList(store, path);
    FuzzCheck(store.lines().size() == store.paths().size(), "the two lists have the same length");
    FuzzCheck(store.count() <= PlaylistStore::kMaxEntries, "at most the maximum of entries");
    if (!read) FuzzCheck(store.count() == 1 && store.path(0) == "/before.mp3", "an unread file changes nothing");
    // Indexes start at 0 but the shown numbers at 1, so the line at index 0 must begin with "1. ".
    for (int i = 0; i < store.count(); ++i)
        FuzzCheck(store.line(i).startsWith(QString::number(i + 1) + ". "), "every line is numbered");
    return 0;
}
