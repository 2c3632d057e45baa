// The program file: decides first or second start before anything of the player is
// loaded (see platform/SecondStart.h). A second start hands its command line to the
// running copy and ends at once; a first start becomes the player, in this process.

#include "platform/SecondStart.h"
#include "platform/StateFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::string folder = platform::ProgramFolder();
    const std::string player = folder + "/tindrel-player";
    if (folder.empty()) {
        std::fprintf(stderr, "tindrel: cannot find the program folder\n");
        return 1;
    }

    // The lock and the hand-off file live where the player keeps its state; without
    // such a folder the player itself tells the user.
    std::string state;
    int lockFd = -1;
    const platform::LaunchLock lock = platform::StateFolder(folder, state)
                                          ? platform::TakeLaunchLock(state + "/tindrel.lock", lockFd)
                                          : platform::LaunchLock::Unavailable;
    if (lock == platform::LaunchLock::HeldByOther) {
        std::vector<std::string> arguments;
        std::string workingDir;
        bool plain = platform::WorkingFolder(workingDir) && platform::IsWellFormedUtf8(workingDir);
        for (int i = 1; i < argc && plain; ++i) {
            arguments.emplace_back(argv[i]);
            plain = platform::IsWellFormedUtf8(arguments.back());
        }
        // A path a line (several files from the desktop), waiting for its turn behind
        // another start's hand-off the running copy has not taken yet.
        const auto lines = plain ? platform::HandOffLineBytes(arguments, workingDir) : std::nullopt;
        if (lines) {
            const std::string path = state + "/command.dat";
            if (platform::QueueHandOffBytes(path, *lines)) return 0;
            // The running copy will never see this start's file: the user must learn it.
            platform::ReportFailedHandOff(path + ": " + std::strerror(errno));
            return 1;
        }
        // Text the player's own conversion would change: the player hands it off.
    }
    platform::RunProgram(player, argv, lock == platform::LaunchLock::Acquired ? lockFd : -1);
    std::fprintf(stderr, "tindrel: cannot run %s: %s\n", player.c_str(), std::strerror(errno));
    return 1;
}
