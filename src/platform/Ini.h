#pragma once
// The platform's INI lookup (GetPrivateProfileStringA's rules) over a file: the first
// section whose name matches (case-insensitive), in it the first key that matches
// (case-insensitive), its value with blanks around it removed (and one pair of
// surrounding quotes, double or single, removed, as the platform does). Lines that begin
// with ";" are comments. Lines end in LF, CR LF or
// CR. The file is read as UTF-8 when valid, otherwise through the ANSI code page.
// Returns nothing when the file, the section or the key is missing. The length limits
// of the caller's buffer are the caller's business (see common/ReadIni.h).

#include <QString>
#include <optional>

namespace platform {
std::optional<QString> IniLookup(const QString& section, const QString& key, const QString& file);
}  // namespace platform
