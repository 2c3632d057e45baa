#pragma once
// The per-user settings store: an INI file $XDG_CONFIG_HOME/<app>/<app title>.ini
// (XDG_CONFIG_HOME defaults to ~/.config); for the player that is
// ~/.config/Velmoran/Tindrel.ini, section [Tindrel]. Keys and values are kept as
// given (a key may hold blanks: "Skin Name"). Writes replace the file atomically.

#include <QString>

namespace platform {
// Returns the stored value, or defaultValue when the file, section or key is missing.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Stores the value; returns false when the file could not be written.
bool SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value);
// Full path of the INI file that holds appName's settings.
QString SettingsFilePath(const QString& appName);
}  // namespace platform
