#pragma once
// The desktop's file classes (the freedesktop.org databases) as the associations need
// them: an extension's MIME type from the shared MIME database, the default
// application of a MIME type from the mimeapps.list files, and desktop entries.
//
// Folders follow the XDG base directories: $XDG_DATA_HOME (default ~/.local/share),
// $XDG_CONFIG_HOME (~/.config), $XDG_DATA_DIRS (/usr/local/share:/usr/share) and
// $XDG_CONFIG_DIRS (/etc/xdg); a relative path in one of them is ignored. Desktop
// entries are named by their id ("name.desktop") and found in the "applications"
// folder of the data home first, then of each data folder. The program writes only
// its own entries (in $XDG_DATA_HOME/applications) and $XDG_CONFIG_HOME/mimeapps.list.
// GUI thread; every file is opened and closed within one call.

#include <QString>
#include <QStringList>

namespace platform {

// The MIME type of files with this extension ("mp3" or ".mp3"), by name alone; empty
// when the MIME database does not know the extension.
QString MimeTypeForExtension(const QString& extension);

// The id of the application the desktop opens a MIME type with: the first installed
// entry of its [Default Applications] line, looking in the mimeapps.list files in the
// order the desktop does ($XDG_CURRENT_DESKTOP's own files first in each folder; the
// configuration folders before the data folders). When no list names an installed
// default, the first installed associated application: the [Added Associations] of
// those files, then the entries listed in each applications folder's mimeinfo.cache,
// passing over any that a [Removed Associations] line names. Empty when none.
QString DefaultDesktopEntry(const QString& mimeType);

// The value of key in the [Desktop Entry] group of the entry with this id (string
// escapes decoded, no localised variant); empty when the entry or the key is missing.
QString DesktopEntryValue(const QString& id, const QString& key);

// Whether an entry with this id is installed (in any applications folder).
bool DesktopEntryExists(const QString& id);

// Whether the entry with this id is one this program wrote (in $XDG_DATA_HOME/
// applications, with its mark).
bool IsOwnDesktopEntry(const QString& id);

// Writes the program's entry id into $XDG_DATA_HOME/applications (the folders made
// when missing; the file replaced atomically): Name, Comment, Exec (an Exec value as
// DesktopExecCommand gives it), MimeType (mimeTypes, after those an entry of ours
// already lists), not shown in menus. False when it cannot be written.
bool WriteOwnDesktopEntry(const QString& id, const QString& name, const QString& comment, const QString& exec,
                          const QStringList& mimeTypes);

// Makes id the default application of mimeType in $XDG_CONFIG_HOME/mimeapps.list: the
// line of mimeType in [Default Applications] is replaced or added (the group is added
// when missing); every other line stays byte for byte, and the file is replaced
// atomically (a list behind a link where the link points). False when it cannot be
// written, or when what stands there cannot be read whole (a folder, a FIFO, a device,
// a file over 4 MiB), which is then left as it is.
bool SetDefaultDesktopEntry(const QString& mimeType, const QString& id);

// The Exec value that starts program with the opened files' paths (a selection in
// one start): the program quoted by the Desktop Entry rules when it holds a blank or
// another reserved character, then " %F".
QString DesktopExecCommand(const QString& program);

// Rebuilds the MIME cache of $XDG_DATA_HOME/applications with update-desktop-database
// when that program is installed (waiting a few seconds at most); nothing otherwise.
void RefreshDesktopDatabase();

// The folders in use (for the associations dialog's tests and messages).
QString XdgDataHome();
QString XdgConfigHome();

}  // namespace platform
