#pragma once
// The player's stored settings: the per-user store of the application "Velmoran",
// section "Tindrel" (platform/Settings.h), and the names of its keys. The store is
// read once, at the first question, and written once, at exit (WriteStoredSettings);
// in between every change stays in memory.

#include "common/Globals.h"

#include <QString>

namespace settings {
inline constexpr const char* kVendor = "Velmoran";
inline constexpr const char* kSection = kAppTitle;   // the application title

// The keys and what they hold.
inline constexpr const char* kLanguage = "LANGUAGE";               // "True": Greek texts at the next start
inline constexpr const char* kTop = "Top";                         // the main window's place, twips
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kLastFileDir = "LastAccessedDir";     // start folder of the add-files dialog
inline constexpr const char* kLastListDir = "LastAccessedDir_List";   // start folder of the list dialogs
inline constexpr const char* kSkinName = "Skin Name";              // folder of the chosen skin
inline constexpr const char* kListHeight = "List.Height";          // the playlist window's height, twips
inline constexpr const char* kListState = "List.State";            // "Normal", or "Min" when rolled up
inline constexpr const char* kVideoTop = "Video.Top";              // the video window's place, twips
inline constexpr const char* kVideoLeft = "Video.Left";
inline constexpr const char* kAboutMail = "About.Mail";            // the About box's address (only read)
}  // namespace settings

// The stored value of key, or defaultValue when it is missing.
QString GetStoredSetting(const char* key, const QString& defaultValue = QString());
// Changes the value of key in memory; the file has it after WriteStoredSettings.
void SaveStoredSetting(const char* key, const QString& value);
// Writes the settings as one atomic replacement of the file when they changed; false
// when the file could not be written. The exit calls it once.
bool WriteStoredSettings();
