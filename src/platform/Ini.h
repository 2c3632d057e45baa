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

#include <QHash>

namespace platform {
std::optional<QString> IniLookup(const QString& section, const QString& key, const QString& file);

// The same lookup over a file read once, for callers that ask for many keys of one
// file (a PLS list asks for two keys per entry: one pass per key would make a large
// list take quadratic time). Answers exactly as IniLookup would for the file as it
// was when loaded.
class IniDocument {
public:
    // Nothing when the file cannot be read.
    static std::optional<IniDocument> load(const QString& file);
    std::optional<QString> lookup(const QString& section, const QString& key) const;

private:
    // Per section name (case-folded), the first occurrence of each key (case-folded):
    // only the first matching section is searched, as IniLookup does.
    QHash<QString, QHash<QString, QString>> sections_;
};
}  // namespace platform
