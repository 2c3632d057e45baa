#pragma once
#include <QString>

// The application folder: the folder that holds the program file (from
// /proc/self/exe), without a trailing "/". The shipped skins are there. For the root
// folder it is "".
QString AppPath();

// Tests point the application folder elsewhere; an empty text restores the real one.
void OverrideAppPath(const QString& folder);

// The folder of the program's state: Default.list, Data.dat, Lists/, the instance
// lock and command.dat. The application folder when its user may write it, else the
// per-user $XDG_DATA_HOME/tindrel (made on first use); see platform/StateFolder.h.
// No trailing "/"; "" for the root folder.
QString StatePath();

// The user's own skins: $XDG_DATA_HOME/tindrel/skin (listed beside the shipped ones of
// AppPath() + "/skin"); empty when there is no home folder.
QString UserSkinPath();
