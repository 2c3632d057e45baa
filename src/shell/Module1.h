#pragma once
// The file classes of the associations dialog, over the desktop's databases
// (platform/DesktopFiles). Key paths and values read as the file-class tree they
// stand for:
//   ".ext"                        the extension: its default value is the class, the
//                                 id of the default application of the extension's
//                                 MIME type less ".desktop"; "Content Type" is that
//                                 MIME type
//   "Class"                       the class's default value: its entry's Comment
//   "Class\shell\open\command"    its entry's Exec (letter case of the last three
//                                 names ignored)
// Everything else reads as empty. GUI thread.

#include <QString>
#include <QStringList>
#include <cstdint>

// The class this program registers an extension under when the extension has no class
// of ours: the prefix followed by the extension, dot included ("AmbrelTone_.wav").
inline constexpr const char* kOwnClassPrefix = "AmbrelTone_";
inline constexpr const char* kAssociationContentType = "Corvessa Audio File";

// One association to write.
struct FileTypeRecord {
    QStringList Verbs;        // "Open"
    QStringList Commands;     // the command of each verb, same index
    QString Extension;        // ".mp3" (a missing dot is put in front)
    QString ClassName;        // the class: the entry id less ".desktop"
    QString Description;      // the class's default value: the entry's Comment
    QString ContentType;      // the MIME database names the content type: not written
    QString IconPath;         // empty: no icon
    int16_t IconIndex = 0;
};

// The value valueName (empty: the default value) of keyPath; empty when the key or the
// value is missing, and for a value of more than 255 characters.
QString ReadClassesValue(const QString& keyPath, const QString& valueName);

// Writes the association: the class's entry (Comment = Description, Exec = the Open
// command, the extension's MIME type added to its MimeType) among the user's
// applications, then the entry as the MIME type's default application, then the
// desktop's MIME cache. Nothing is written for an extension the MIME database does not
// know, for a record without an Open command, or for a class whose entry belongs to
// another program (its files are never touched). Failures are not reported: reading
// the classes again shows what was written.
void RegisterFileType(const FileTypeRecord& record);

// Whether the class names an entry this program wrote.
bool IsOwnClass(const QString& className);

// The command of an association: the program file "tindrel" in AppPath() (quoted when
// its path holds a blank or another reserved character) followed by " %f".
QString AssociationCommand();
