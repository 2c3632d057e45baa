/*
 * Gives the shared state its storage and its start values: zero, false or empty.
 */
#include "common/Globals.h"

namespace g {
int16_t CurrentTrack = 0;
bool GreekInterface = false;
bool GreekAtNextStart = false;
int16_t ListShown = 0;
int16_t ContinuePlaying = 0;
int16_t DialogOpen = 0;
QString CommandFilePath;
QString SkinName;
QString LastFileDir;
QString LastListDir;
}  // namespace g
