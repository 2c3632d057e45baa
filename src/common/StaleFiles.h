#pragma once
// What an earlier run killed half-way through a write left behind: the hidden
// temporary files of the atomic writer (platform::WriteFileAtomically, the launcher's
// hand-off) and claimed hand-off files, in the player's own folders only: the state
// folder (StatePath(): for Default.list, Data.dat and command.dat), its Lists folder
// (saved lists) and the settings folder (the settings file; when that is a link, the
// folder of the file it points to too, for that file's name). Nothing else is touched.
//
// Only the copy that holds the instance lock calls it, at start, so that no other
// copy's write in progress is taken for a stale one. Returns the number removed.
int RemoveStaleTemporaryFiles();
