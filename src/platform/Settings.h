#pragma once
// The per-user settings store: an INI file $XDG_CONFIG_HOME/<app>/<app title>.ini
// (XDG_CONFIG_HOME defaults to ~/.config); for the player that is
// ~/.config/Velmoran/Tindrel.ini, section [Tindrel]. Keys and values are kept as
// given (a key may hold blanks: "Skin Name").
//
// The file is read once, at the first question asked of it, and kept in memory:
// SaveSetting changes that copy, and WriteSettings puts it in place as one atomic
// replacement of the file, so a kill at any moment leaves either the old file or the
// new one, never a mix of old and new keys. The player writes once, at exit. GUI
// thread only.

#include <QString>

namespace platform {
// Returns the stored value, or defaultValue when the file, section or key is missing.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Stores the value in the copy in memory; false (nothing stored) for a name the file
// cannot hold.
bool SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value);
// Writes appName's settings when they changed since they were read or last written.
// False when the file could not be written (the old file is then untouched, and the
// changes are kept for the next try).
bool WriteSettings(const QString& appName);
// Full path of the INI file that holds appName's settings.
QString SettingsFilePath(const QString& appName);
}  // namespace platform
