/*
 * Passes reads and changes to the platform store under one fixed vendor and section, so callers
 * name only a key, which is converted as Latin-1 text.
 */
#include "common/StoredSettings.h"

#include "platform/Settings.h"

namespace {
QString vendor() { return QString::fromLatin1(settings::kVendor); }
QString section() { return QString::fromLatin1(settings::kSection); }
}  // namespace

QString GetStoredSetting(const char* key, const QString& defaultValue) {
    return platform::GetSetting(vendor(), section(), QString::fromLatin1(key), defaultValue);
}

void SaveStoredSetting(const char* key, const QString& value) {
    platform::SaveSetting(vendor(), section(), QString::fromLatin1(key), value);
}

bool WriteStoredSettings() { return platform::WriteSettings(vendor()); }
