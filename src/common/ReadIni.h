#pragma once
#include <QString>

// ReadIni(section, key, default, file): the value of key in section of the INI file,
// or defaultValue when the file, the section or the key is missing. Matching ignores
// case, blanks around the value are dropped. A value of 255 characters or more reads
// as empty (the longest value read is 254 characters).
QString ReadIni(const QString& section, const QString& key, const QString& defaultValue,
                const QString& file);

namespace platform { class IniDocument; }

// The same rules over a file read once (platform::IniDocument); for readers that ask
// for many keys of one file.
QString ReadIni(const QString& section, const QString& key, const QString& defaultValue,
                const platform::IniDocument& file);
