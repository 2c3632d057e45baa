#pragma once
// The platform's INI lookup (GetPrivateProfileStringA's rules) over a file: the first
// section whose name matches (case-insensitive), in it the first key that matches
// (case-insensitive), its value with blanks around it removed (and one pair of
// surrounding quotes, double or single, removed, as the platform does). Lines that begin
// with ";" are comments. Lines end in LF, CR LF or
// CR. The file is read as UTF-8 when valid, otherwise through the ANSI code page.
// Returns nothing when the file, the section or the key is missing. The length limits
// of the caller's buffer are the caller's business (see common/ReadIni.h). Files are
// read through platform/ReadFile.h: a FIFO, a device or an oversized file is missing.

#include "platform/ReadFile.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <optional>

namespace platform {
// The file read as a list file would be (the largest INI files the player reads).
std::optional<QString> IniLookup(const QString& section, const QString& key, const QString& file);

// The same lookup over a file read once, for callers that ask for many keys of one
// file (a PLS list asks for two keys per entry: one pass per key would make a large
// list take quadratic time). Answers exactly as IniLookup would for the file as it
// was when loaded. What it keeps is the text of the values it keeps and their names,
// nothing per line or per section of the file beyond that.
class IniDocument {
public:
    // Which keys of the section are kept, by their case-folded, trimmed names.
    using KeyFilter = bool (*)(QStringView foldedKey);

    // Every key of every section. Nothing when the file cannot be read.
    static std::optional<IniDocument> load(const QString& file, InputFile kind = InputFile::List);
    // Only the keys that keep accepts of the first section named section (the only
    // one a lookup searches); the file is read no further than that section's end.
    static std::optional<IniDocument> load(const QString& file, InputFile kind, const QString& section,
                                           KeyFilter keep);
    // The same over a text already read (the file's text, decoded).
    static IniDocument fromText(QStringView text, const QString& section, KeyFilter keep);
    std::optional<QString> lookup(const QString& section, const QString& key) const;

private:
    // The section's and the key's names, case-folded, to the value of the key's first line in
    // the first section of that name.
    QHash<QString, QString> values_;
};
}  // namespace platform
