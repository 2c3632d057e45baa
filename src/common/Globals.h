#pragma once
// The few pieces of state the whole player shares. They live on the GUI thread only.
// Flag encodings are kept as designed: booleans and ListShown use -1 for true, the
// option flags 1 and 0.

#include <QString>
#include <cstdint>

namespace g {
extern int16_t CurrentTrack;      // zero-based index of the entry last loaded by UpdateMP3
extern bool GreekInterface;       // language of this run: true Greek, false English
extern bool GreekAtNextStart;     // language chosen for the next start
extern int16_t ListShown;         // -1 playlist window shown, 0 hidden
extern int16_t ContinuePlaying;   // 1 keep playing on, 0 off
extern int16_t DialogOpen;        // 1 while a dialog of the player is open
extern QString CommandFilePath;   // StatePath() + "/command.dat"
extern QString SkinName;          // folder path of the current skin, lower-cased
extern QString LastFileDir;       // start folder of the add-files dialog
extern QString LastListDir;       // start folder of the list-file dialogs
}  // namespace g

// The one media device alias the player uses.
inline constexpr const char* kTrackAlias = "ToTrexonTragoydi";
// The application title; also the settings section and every message box caption.
inline constexpr const char* kAppTitle = "Tindrel";
