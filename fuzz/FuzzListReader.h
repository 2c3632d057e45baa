#pragma once
// Shared by the list-file fuzz targets: a reader run on any file must keep the
// playlist's two lists the same length and numbered, and leave an unread file's
// playlist as it was.

#include "FuzzInput.h"
#include "playlist/PlaylistStore.h"

template <typename Reader>
int FuzzListReader(Reader read, const char* fileName, const uint8_t* data, size_t size) {
    const QString path = WriteFuzzFile(QString::fromLatin1(fileName), data, size);
    PlaylistStore store;
    store.append("/before.mp3", "Before");
    const bool recognised = read(store, path);
    FuzzCheck(store.lines().size() == store.paths().size(), "the two lists have the same length");
    FuzzCheck(store.count() <= PlaylistStore::kMaxEntries, "at most the maximum of entries");
    if (!recognised) FuzzCheck(store.count() == 1 && store.path(0) == "/before.mp3", "an unread file changes nothing");
    for (int i = 0; i < store.count(); ++i)
        FuzzCheck(store.line(i).startsWith(QString::number(i + 1) + ". "), "every line is numbered");
    return 0;
}
