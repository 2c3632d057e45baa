/*
 * Chooses the folder for the program's state. StateFolder prefers the program's own folder when it
 * is writable; otherwise UserDataFolder names a per-user one from the environment, with the
 * password database standing in for an unusable HOME, and MakeFolders creates it.
 */
#include "platform/StateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// The entry's strings lie in the local buffer, so the path is copied out before returning. When
// the system gives no size, 16384 bytes are used.
std::string HomeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : size_t(16384));
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
    return IsAbsolute(found->pw_dir) ? std::string(found->pw_dir) : std::string();
}

// mkdir -p with mode 0700 for every folder it makes.
bool MakeFolders(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // The search starts at 1 to pass over the root slash: "/a/b" makes "/a", then "/a/b". EEXIST
    // is accepted because another process may make the same folder meanwhile; the last stat
    // confirms that the result is a folder.
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// A relative value counts as unset, so the result never depends on the working folder.
std::string UserDataFolder(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/tindrel";
    if (IsAbsolute(home)) return std::string(home) + "/.local/share/tindrel";
    return {};
}

std::string UserDataFolder() {
    const char* home = std::getenv("HOME");
    // The password database is asked only when HOME is missing or relative.
    if (IsAbsolute(home)) return UserDataFolder(std::getenv("XDG_DATA_HOME"), home);
    const std::string fromDatabase = HomeFromPasswordDatabase();
    return UserDataFolder(std::getenv("XDG_DATA_HOME"), fromDatabase.empty() ? nullptr : fromDatabase.c_str());
}

bool StateFolder(const std::string& programFolder, std::string& folder) {
    // The root folder is "" as a program folder; it is written through "/".
    const std::string asWritten = programFolder.empty() ? std::string("/") : programFolder;
    // access asks the kernel, so a read-only mount counts as not writable whatever the mode bits
    // say.
    const bool writable = ::access(asWritten.c_str(), W_OK) == 0;
    if (writable) {
        folder = programFolder;
        return true;
    }
    folder = UserDataFolder();
    if (folder.empty()) return false;
    MakeFolders(folder);
    return true;
}

}  // namespace platform
