#pragma once
// Where the program keeps what it writes as it runs: Default.list, Data.dat, Lists/,
// the instance lock and command.dat. A copy whose own folder its user may write (the
// build's app/ folder, a portable copy in the home folder) keeps them there, beside
// the program. An installed copy (a folder the user may not write, such as
// /usr/lib/tindrel) keeps them per user in $XDG_DATA_HOME/tindrel/ (by default
// ~/.local/share/tindrel/). The launcher and the player both ask here, so they always
// agree on where the lock and the hand-off file are. No Qt: the launcher loads none.

#include <string>

namespace platform {

// The per-user folder: XDG_DATA_HOME + "/tindrel" when XDG_DATA_HOME is an absolute
// path, else HOME + "/.local/share/tindrel" when HOME is one; empty otherwise.
std::string UserDataFolder(const char* xdgDataHome, const char* home);
// The same from this process's environment (no HOME: the user's home folder from the
// password database).
std::string UserDataFolder();

// The state folder for this process's program folder (as AppPath writes it: "" for the
// root folder), in folder. The per-user folder is made on first use (missing parents
// too, private to the user); when that fails it is still the answer, and the first
// file made there fails instead. False when the program folder is not writable and
// there is no per-user folder to fall back on.
bool StateFolder(const std::string& programFolder, std::string& folder);

}  // namespace platform
