#pragma once
// The start of the program file, before any library of the player is loaded. A
// second start only has to write its command line into command.dat for the running
// copy and end; loading the GUI, media and font libraries for that would cost it
// about 20 ms. So the program file is this small launcher (C++ library only):
//
//   - it takes the instance lock (the same flock on tindrel.lock as
//     platform::AcquireInstanceLock); when it gets it, it runs the player
//     (tindrel-player beside it) in the same process, handing the locked file over
//     in the environment (kLockFdVariable), which the player's AcquireInstanceLock
//     adopts;
//   - when another process holds the lock, it writes the command line exactly as the
//     player's own hand-off would (JoinCommandLine, WriteHandOff) and ends with 0, or,
//     when that cannot be written (a full disk), says so on standard error and ends
//     with 1;
//   - anything it cannot do the same way (arguments or a working folder that are not
//     UTF-8, no lock file) goes to the player, which decides as before.
//
// No Qt here, on purpose: the functions mirror their Qt counterparts byte for byte.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr const char* kLockFdVariable = "TINDREL_INSTANCE_LOCK_FD";

// True when text is well-formed UTF-8 (no overlong forms, surrogates or code points
// above U+10FFFF), as the player's text conversion accepts it unchanged.
bool IsWellFormedUtf8(std::string_view text);

// QDir::cleanPath for an absolute path: "." and empty segments go, ".." removes the
// segment before it (and stays when there is none).
std::string CleanAbsolutePath(std::string_view path);

// JoinCommandLine of core/CommandLine.h on UTF-8 bytes: the arguments joined by single
// spaces; a relative path (less one leading and one trailing double quote) naming an
// existing file under workingDir becomes that file's clean absolute path.
std::string JoinArgumentBytes(const std::vector<std::string>& arguments, const std::string& workingDir);

// HandOffLines of core/CommandLine.h on UTF-8 bytes (ArgumentPath's file:// URIs,
// escapes and clean paths included). Nothing when an argument is a file:// URI whose
// escapes decode to a NUL or to bytes that are not UTF-8 (the player decides those).
std::optional<std::vector<std::string>> HandOffLineBytes(const std::vector<std::string>& arguments,
                                                          const std::string& workingDir);

// How long a second start waits for the running copy to take the hand-off before it
// (kHandOffWaitMs), checking every few milliseconds.
inline constexpr int kHandOffWaitMs = 10000;

// A hand-off that waits its turn: the lines (each + CR LF) go to a hidden temporary
// file beside path, which is then linked to path only while no other hand-off stands
// there, so that starts that race each other (a desktop opening a selection, the user
// clicking again) never replace one another's hand-off: each waits until the running
// copy has taken the one before (up to waitMs), then lands. After waitMs (a running copy
// that takes nothing) it replaces what stands there, as WriteHandOffBytes does; a FIFO
// or a link planted at path is replaced at once. A folder there gives false. On false,
// errno says why and nothing is left behind.
bool QueueHandOffBytes(const std::string& path, const std::vector<std::string>& lines, int waitMs = kHandOffWaitMs);

// WriteHandOff on bytes: line + CR LF written to a hidden temporary file beside path
// (made new, exclusively and without following a link) and renamed over it, so that
// whatever stood at path (a FIFO, a link) is replaced, never written through; only a
// folder there is left alone and gives false. Every write and the close are checked:
// a line that did not reach the file whole is never renamed into place. On false,
// errno says why.
bool WriteHandOffBytes(const std::string& path, const std::string& line);

// Says on standard error that a second start's hand-off was not written (failure:
// "PATH: reason"), the same from the launcher and from the player.
void ReportFailedHandOff(const std::string& failure);

// The folder of the running program file, without a trailing "/" (empty when unknown).
std::string ProgramFolder();

// The instance lock (the launcher's and the player's): an exclusive flock on the lock
// file, taken without waiting. LockFile locks an open file; TakeLaunchLock opens
// (creating it when missing) and locks path. Acquired: fd is the locked file, open
// across exec when acrossExec (the launcher hands it to the player), else closed on exec.
enum class LaunchLock { Acquired, HeldByOther, Unavailable };
LaunchLock LockFile(int fd);
LaunchLock TakeLaunchLock(const std::string& path, int& fd, bool acrossExec = true);

// Replaces this process with program (argv as given), with the locked file named in
// kLockFdVariable when lockFd >= 0. Returns only on failure.
void RunProgram(const std::string& program, char** argv, int lockFd);

// The working folder, or nothing when it cannot be read.
bool WorkingFolder(std::string& folder);

}  // namespace platform
