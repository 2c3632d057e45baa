#pragma once
// The player's output volume and its mute state from one run to the next, as the
// system the wave-out volume stands for keeps a program's level. Both live in the
// per-user settings store of appName (platform/Settings), section [Wave Out]:
//   Volume      the wave-out value, decimal (0..4294967295)
//   Mute Level  while muted, the level to come back to, decimal (0..65535); empty
//               while the sound is on
// They reach the file with the rest of the settings (WriteSettings, at the player's
// exit). A missing or damaged record means full volume, sound on. GUI thread only.

#include <QString>

#include <cstdint>

namespace platform {

struct KeptOutputVolume {
    uint32_t volume = 0xFFFFFFFFu;
    QString muteLevel;   // empty: sound on
};

// The record as stored; a text that is not a plain decimal number in range, on either
// key, gives the default (full volume, sound on).
KeptOutputVolume ParseKeptOutputVolume(const QString& volume, const QString& muteLevel);

// Makes the output volume the one the last run left, keeps every later change of it
// (from the player or the desktop's mixer) in the store, and returns the mute level
// the last run left ("" when the sound was on).
QString RestoreOutputVolume(const QString& appName);

// Keeps the mute state: the saved level while muted, "" when the sound is on. Nothing
// is kept before RestoreOutputVolume.
void KeepMuteLevel(const QString& muteLevel);

}  // namespace platform
