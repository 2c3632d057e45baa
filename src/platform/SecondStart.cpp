/*
 * Turns a start's arguments into lines of bytes and passes them, through a file at an agreed path,
 * to a player that is already running. The lines come from HandOffLineBytes, which tells file
 * URIs, names split at blanks and lists of files apart. The writers fill a temporary file first
 * and then give it the final name, so a reader finds whole content or none. A failed write leaves
 * its reason in errno, which is why errno is saved around the cleanup calls. For a start that
 * becomes the player, the launch lock is taken first and its descriptor goes along through
 * RunProgram.
 */
#include "platform/SecondStart.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// The lead byte fixes the length of a sequence and the range of its second byte; later bytes are
// 80..BF. E0 80 80 fails because lo is A0 there, and ED A0 80 because hi is 9F.
bool IsWellFormedUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        unsigned lo = 0x80, hi = 0xBF;   // the allowed range of the second byte
        // Leads start at C2: C0 and C1 could only spell values below 80 in two bytes, and 80..BF
        // are continuation bytes that cannot lead.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) lo = 0xA0;        // no overlong forms
            else if (c == 0xED) hi = 0x9F;   // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;
            else if (c == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
        } else {
            return false;
        }
        // A sequence takes more + 1 bytes, so this keeps the reads below inside the text: E2 82 at
        // the end has n - i = 2 and more = 2, and is refused.
        if (n - i <= size_t(more)) return false;
        for (int k = 1; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(text[i + size_t(k)]);
            if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return false;
        }
        i += size_t(more) + 1;
    }
    return true;
}

// Works on the text alone and does not look at the disk, so a ".." after a symbolic link removes
// the link's name. "/a/./b//../c" becomes "/a/c". The result starts with a slash and has none at
// its end, except for "/" itself.
std::string CleanAbsolutePath(std::string_view path) {
    std::vector<std::string_view> kept;
    size_t i = 0;
    while (i <= path.size()) {
        size_t end = path.find('/', i);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(i, end - i);
        if (part == "..") {
            // With nothing left to remove, ".." is kept: "/../x" stays "/../x".
            if (!kept.empty() && kept.back() != "..") kept.pop_back();
            else kept.push_back(part);
        } else if (!part.empty() && part != ".") {
            kept.push_back(part);
        }
        i = end + 1;
    }
    std::string clean;
    for (const std::string_view part : kept) {
        clean += '/';
        clean += part;
    }
    return clean.empty() ? std::string("/") : clean;
}

namespace {

// stat follows links, so a link to a regular file counts as one.
bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {   // no progress and no error: the disk takes nothing more
            errno = ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The loop runs at least once, so 0 gives "0"; 36 gives "10".
std::string Base36(unsigned long long v) {
    std::string s;
    do {
        s.insert(s.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[v % 36]);
        v /= 36;
    } while (v);
    return s;
}

}  // namespace

// A name with blanks may arrive as several arguments. {"My", "Song.mp3"} in /m gives "/m/My
// Song.mp3" when that file exists; otherwise the joined text goes back as written, quotes
// included.
std::string JoinArgumentBytes(const std::vector<std::string>& arguments, const std::string& workingDir) {
    std::string joined;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) joined += ' ';
        joined += arguments[i];
    }
    std::string path = joined;
    if (!path.empty() && path.front() == '"') path.erase(0, 1);
    if (!path.empty() && path.back() == '"') path.pop_back();
    if (path.empty() || path.front() == '/') return joined;
    const std::string absolute = workingDir + (!workingDir.empty() && workingDir.back() == '/' ? "" : "/") + path;
    if (!IsRegularFile(absolute)) return joined;
    return CleanAbsolutePath(absolute);
}

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// None leaves the argument to the rules for plain names; Refused means a file URI whose decoded
// bytes cannot be taken as a name.
enum class Uri { None, Path, Refused };

// ArgumentPath's file:// URI rule: path is set for Uri::Path.
Uri FileUriPath(const std::string& argument, std::string& path) {
    if (!StartsWithNoCase(argument, "file://")) return Uri::None;
    std::string rest = argument.substr(7);
    // Nine characters go, the slash stays: "localhost/a" becomes "/a". With another host the rest
    // does not begin with a slash, and the argument is no file URI here.
    if (StartsWithNoCase(rest, "localhost/")) rest.erase(0, 9);
    if (rest.empty() || rest.front() != '/') return Uri::None;
    std::string bytes;
    for (size_t i = 0; i < rest.size(); ++i) {
        // "%20" gives 2 * 16 + 0 = 32, a blank. A percent sign without two hex digits after it
        // stands for itself.
        if (rest[i] == '%' && i + 2 < rest.size() && Hex(rest[i + 1]) >= 0 && Hex(rest[i + 2]) >= 0) {
            bytes += char(Hex(rest[i + 1]) * 16 + Hex(rest[i + 2]));
            i += 2;
        } else {
            bytes += rest[i];
        }
    }
    // Checked after decoding, since %00 or a stray %FF shows only then; a NUL would cut the name
    // short in system calls.
    if (bytes.find('\0') != std::string::npos || !IsWellFormedUtf8(bytes)) return Uri::Refused;
    path = CleanAbsolutePath(bytes);
    return Uri::Path;
}

std::string Unquoted(std::string path) {
    if (!path.empty() && path.front() == '"') path.erase(0, 1);
    if (!path.empty() && path.back() == '"') path.pop_back();
    return path;
}

std::string Absolute(const std::string& path, const std::string& workingDir) {
    if (!path.empty() && path.front() == '/') return path;
    return workingDir + (!workingDir.empty() && workingDir.back() == '/' ? "" : "/") + path;
}

// ArgumentPath on bytes; false for a refused URI.
bool ArgumentPathBytes(const std::string& argument, const std::string& workingDir, std::string& path) {
    switch (FileUriPath(argument, path)) {
    case Uri::Path: return true;
    case Uri::Refused: return false;
    case Uri::None: break;
    }
    path = Unquoted(argument);
    // Another scheme's address is passed on as it is; joined to the working folder, it would turn
    // into a file path.
    if (path.empty() || path.find("://") != std::string::npos) return true;
    path = CleanAbsolutePath(Absolute(path, workingDir));
    return true;
}
}  // namespace

// Gives the lines to hand over, or nothing when a file URI is refused; one refusal drops the whole
// list. No arguments give one empty line.
std::optional<std::vector<std::string>> HandOffLineBytes(const std::vector<std::string>& arguments,
                                                          const std::string& workingDir) {
    std::vector<std::string> lines;
    std::string path;
    if (!arguments.empty() && arguments.front() == "--enqueue") {
        lines.push_back(arguments.front());
        for (size_t i = 1; i < arguments.size(); ++i) {
            if (!ArgumentPathBytes(arguments[i], workingDir, path)) return std::nullopt;
            lines.push_back(path);
        }
        return lines;
    }
    // A lone URI is settled before the joining below, which would take it for a relative name and
    // leave it undecoded.
    if (arguments.size() == 1) {
        switch (FileUriPath(arguments.front(), path)) {
        case Uri::Path: return std::vector<std::string>{path};
        case Uri::Refused: return std::nullopt;
        case Uri::None: break;
        }
    }
    const std::string joined = JoinArgumentBytes(arguments, workingDir);
    const std::string named = Unquoted(joined);
    // Several arguments that together name an existing file are one name. For {"a.mp3", "b.mp3"}
    // in /m, "/m/a.mp3 b.mp3" is looked for first; without it each argument gets its own line.
    if (arguments.size() <= 1 || (!named.empty() && IsRegularFile(Absolute(named, workingDir))))
        return std::vector<std::string>{joined};
    for (const std::string& argument : arguments) {
        if (!ArgumentPathBytes(argument, workingDir, path)) return std::nullopt;
        lines.push_back(path);
    }
    return lines;
}

namespace {
// A new hidden temporary file beside path holding bytes (with the permissions keepMode
// when it is not -1), or false (errno says why).
bool WriteTemporary(const std::string& path, const std::string& bytes, std::string& temp, int keepMode = -1) {
    // The temporary shares the folder of path because link and rename work only within one file
    // system.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The shift leaves the low eight bits to attempt, so the 16 tries have 16 different names.
        const unsigned long long salt =
            (static_cast<unsigned long long>(now.tv_nsec) << 8) ^ (static_cast<unsigned long long>(::getpid()) << 32) ^
            static_cast<unsigned long long>(attempt);
        temp = folder + "/." + base + "." + Base36(salt) + ".tmp";
        // A new file of our own: never one that is there already, never through a link.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) {
        errno = EEXIST;
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    // The mode given to open is cut by the umask; fchmod sets the exact one.
    if (ok && keepMode >= 0) ok = ::fchmod(fd, mode_t(keepMode)) == 0;
    int error = ok ? 0 : errno;
    // Some file systems report a failed write only at close, so an error here counts too, unless
    // an earlier one is already kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = error;
    }
    return ok;
}
}  // namespace

// Puts lines at path without overwriting a hand-off still waiting there, until waitMs has passed;
// then it replaces it. With waitMs 0 the first clash replaces at once.
bool QueueHandOffBytes(const std::string& path, const std::vector<std::string>& lines, int waitMs) {
    if (path.empty()) {
        errno = EINVAL;
        return false;
    }
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return false;
    }
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    if (lines.empty()) bytes = "\r\n";
    std::string temp;
    if (!WriteTemporary(path, bytes, temp)) return false;

    timespec start {};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        // link fails when the name exists, where rename would overwrite. Afterwards both names
        // mean the same file, so removing the temporary one loses nothing.
        if (::link(temp.c_str(), path.c_str()) == 0) {
            ::unlink(temp.c_str());
            return true;
        }
        const int error = errno;
        if (error == ENOENT) {
            // The temporary went (a first start cleaning up what killed writes left).
            if (!WriteTemporary(path, bytes, temp)) return false;
            continue;
        }
        if (error != EEXIST) break;   // no links on this file system: replace
        // Zeroed because the file may be taken before lstat sees it: the mode is then 0, no type
        // matches, and the loop tries again.
        struct stat there {};
        if (::lstat(path.c_str(), &there) == 0) {
            if (S_ISDIR(there.st_mode)) {
                ::unlink(temp.c_str());
                errno = EISDIR;
                return false;
            }
            if (!S_ISREG(there.st_mode)) break;   // a FIFO or a link planted there: replace
        }
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        // The nanosecond part may be negative: from 1.9 s to 2.1 s is 1000 - 800 = 200 ms.
        const long long elapsedMs = (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (elapsedMs >= waitMs) {
            // The running copy takes nothing: the later start wins, as it always did.
            if (S_ISREG(there.st_mode)) ::chmod(temp.c_str(), there.st_mode & 07777);
            break;
        }
        const timespec pause {0, 2 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    return true;
}

// Replaces what is at path at once, with no wait for an earlier hand-off to be taken, unlike
// QueueHandOffBytes.
bool WriteHandOffBytes(const std::string& path, const std::string& line) {
    if (path.empty()) {
        errno = EINVAL;
        return false;
    }
    // Whatever stands at the name (an old hand-off, a FIFO, a link) is replaced by the
    // rename below, never written through; only a folder is left alone.
    struct stat old {};
    const bool hadOld = ::lstat(path.c_str(), &old) == 0;
    if (hadOld && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return false;
    }

    // No fsync: the running copy takes the file within milliseconds, and a hand-off
    // lost in a crash of the whole machine is nothing to keep. A write that finds no
    // room fails here (the file system reserves the room at the write).
    std::string temp;
    // Only a regular file passes on its permissions; those of a link or a FIFO say nothing about a
    // hand-off file.
    const int keepMode = hadOld && S_ISREG(old.st_mode) ? int(old.st_mode & 07777) : -1;
    if (!WriteTemporary(path, line + "\r\n", temp, keepMode)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    return true;
}

void ReportFailedHandOff(const std::string& failure) {
    std::fprintf(stderr, "tindrel: the file was not handed to the running player: %s\n", failure.c_str());
    std::fflush(stderr);
}

// The folder has no slash at its end. Empty means failure, but also a program that lies directly
// in "/".
std::string ProgramFolder() {
    char* exe = ::realpath("/proc/self/exe", nullptr);
    if (!exe) return std::string();
    std::string folder(exe);
    std::free(exe);
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return std::string();
    folder.resize(slash);
    return folder;
}

// Never waits: a lock held through another open of the file is reported as HeldByOther, any other
// failure as Unavailable.
LaunchLock LockFile(int fd) {
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return LaunchLock::Acquired;
    return errno == EWOULDBLOCK ? LaunchLock::HeldByOther : LaunchLock::Unavailable;
}

// fd is -1 unless the result is Acquired. The caller then owns it and must keep it open, since the
// lock ends when its last copy is closed.
LaunchLock TakeLaunchLock(const std::string& path, int& fd, bool acrossExec) {
    fd = -1;
    // Open across the exec into the player, which adopts it.
    const int f = ::open(path.c_str(), O_RDWR | O_CREAT | (acrossExec ? 0 : O_CLOEXEC), 0644);
    if (f < 0) return LaunchLock::Unavailable;
    const LaunchLock result = LockFile(f);
    if (result != LaunchLock::Acquired) {
        ::close(f);
        return result;
    }
    fd = f;
    return LaunchLock::Acquired;
}

// Returns only when execv fails. Without a lock the variable is removed, so that the program does
// not take an inherited number for its lock descriptor.
void RunProgram(const std::string& program, char** argv, int lockFd) {
    if (lockFd >= 0) ::setenv(kLockFdVariable, std::to_string(lockFd).c_str(), 1);
    else ::unsetenv(kLockFdVariable);
    ::execv(program.c_str(), argv);
}

// On failure, which includes a path too long for the buffer, folder keeps its old value.
bool WorkingFolder(std::string& folder) {
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) return false;
    folder = buffer;
    return true;
}

}  // namespace platform
