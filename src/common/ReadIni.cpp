#include "common/ReadIni.h"

#include "platform/Ini.h"

#include <QList>

namespace {
// The value is read through a buffer of 255 characters: a value that fills it leaves no
// room for the terminating NUL and reads as empty.
constexpr qsizetype kBufferCharacters = 255;
}  // namespace

QString ReadIni(const QString& section, const QString& key, const QString& defaultValue,
                const QString& file) {
    const std::optional<QString> value = platform::IniLookup(section, key, file);
    if (!value) return defaultValue;
    // Counted in characters, as the single-byte code page holds them.
    if (value->toUcs4().size() >= kBufferCharacters) return QString();
    return *value;
}
