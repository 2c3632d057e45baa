#pragma once
#include <vector>

class PlaylistStore;

// Reorders the playlist by the first letter of each title: the 31 Greek letters in
// their order (each accented vowel ahead of its plain form), then a to z, then the
// rest; stable within a letter. CurrentTrack is not touched.
void SortByTitle(PlaylistStore& store);

// Reorders the playlist by the file name of each entry (the path after its last "/",
// an address's too), as a folder add orders a folder's files (FileNameOrder): letter
// case ignored, numbers by their value; entries of the same name keep their order.
// Returns each old entry's new place (placeOf[old] = new), so the caller can make the
// current entry follow.
std::vector<int> SortByFileName(PlaylistStore& store);
