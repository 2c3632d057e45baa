#include "platform/Engine.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <string>

namespace platform {
namespace {

constexpr const char* kModuleName = "tindrel-engine.so";

// The folder of the running program (the application folder, or lib/tindrel of an
// installed copy), or "" when it cannot be told.
std::string ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    const std::string path(buffer, size_t(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

const EngineEntry* EntryOf(const std::string& file, std::string& why) {
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* error = ::dlerror();
        why = error ? error : file + ": cannot be opened";
        return nullptr;
    }
    using EntryFunction = const EngineEntry* (*)();
    auto entry = reinterpret_cast<EntryFunction>(::dlsym(module, "TindrelEngineEntry"));
    const EngineEntry* table = entry ? entry() : nullptr;
    if (!table || table->version != EngineEntry::kVersion) {
        why = file + ": not this build's engine";
        ::dlclose(module);
        return nullptr;
    }
    return table;   // stays loaded for the life of the program
}

#ifdef TINDREL_BUILD_APP_DIR
// True when the program runs from inside the build folder it was built in (a test or a
// tool of the build). An installed copy (cmake --install, the Debian package) is not:
// it never loads code from a build folder, which on another machine may be anyone's.
bool RunsFromTheBuild(const std::string& programFolder) {
    char buffer[PATH_MAX];
    if (programFolder.empty() || !::realpath(TINDREL_BUILD_DIR, buffer)) return false;
    const std::string build(buffer);
    return programFolder.compare(0, build.size(), build) == 0 &&
           (programFolder.size() == build.size() || programFolder[build.size()] == '/');
}
#endif

const EngineEntry* Load() {
    // Beside the program first; then, for the build's own tests and tools, which run
    // from other folders of the build, the build's application folder.
    std::string why = "no program folder";
    const std::string folder = ProgramFolder();
    if (!folder.empty())
        if (const EngineEntry* e = EntryOf(folder + '/' + kModuleName, why)) return e;
#ifdef TINDREL_BUILD_APP_DIR
    if (RunsFromTheBuild(folder))
        if (const EngineEntry* e = EntryOf(std::string(TINDREL_BUILD_APP_DIR) + '/' + kModuleName, why)) return e;
#endif
    std::fprintf(stderr, "tindrel: the playback engine cannot be loaded (%s)\n", why.c_str());
    return nullptr;
}

}  // namespace

const EngineEntry* LoadEngine() {
    static const EngineEntry* const entry = Load();
    return entry;
}

}  // namespace platform
