#pragma once
class PlaylistStore;

// Reorders the playlist by the first letter of each title: the 31 Greek letters in
// their order (each accented vowel ahead of its plain form), then a to z, then the
// rest; stable within a letter. CurrentTrack is not touched.
void SortByTitle(PlaylistStore& store);
