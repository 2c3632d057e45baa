#include "common/ReadIni.h"

#include "platform/Ini.h"

#include <QList>

namespace {
// The value is read through a buffer of 255 characters: a value that fills it leaves no
// room for the terminating NUL and reads as empty.
constexpr qsizetype kBufferCharacters = 255;
}  // namespace

namespace {
QString limited(const std::optional<QString>& value, const QString& defaultValue) {
    if (!value) return defaultValue;
    // Counted in characters, as the single-byte code page holds them.
    if (value->toUcs4().size() >= kBufferCharacters) return QString();
    return *value;
}
}  // namespace

QString ReadIni(const QString& section, const QString& key, const QString& defaultValue,
                const QString& file) {
    return limited(platform::IniLookup(section, key, file), defaultValue);
}

QString ReadIni(const QString& section, const QString& key, const QString& defaultValue,
                const platform::IniDocument& file) {
    return limited(file.lookup(section, key), defaultValue);
}
