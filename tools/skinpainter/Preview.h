#pragma once
// Previews of a written skin folder, put together the way the windows show the
// pictures: the main window (with one key hovered, repeat off, playlist on, volume at
// two thirds) and the playlist window, each also at three times the size. For judging
// the art; nothing of the program uses them.

#include <QString>

// Reads the pictures back from skinFolder and writes <name>-main.png,
// <name>-main@3x.png, <name>-list.png and <name>-list@3x.png into outFolder.
bool WritePreviews(const QString& skinFolder, const QString& name, const QString& outFolder);
