// A preloaded library (LD_PRELOAD) that notes every write to the process environment:
// setenv, unsetenv, putenv and clearenv, from the program or from any library it uses,
// each with the number of threads the process had at that moment and the call's stack.
// getenv hands out pointers into the environment without a lock, so a write made while
// a second thread runs can change or free what that thread is reading; the test reads
// the notes and wants every write made while the process had one thread.
//
// The notes go to the file named by TINDREL_ENV_WRITE_LOG (read once, when the library
// loads), one block a write:
//   write setenv NAME threads=N pid=P others=THREAD,THREAD
//   <stack frames>
//   end
// The library writes with plain system calls, holds no lock and allocates nothing of
// its own, so it is safe in any thread and before or after main.

#include <dirent.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

char logPath[4096];

// A small text built without allocating: the head line of a note.
struct Line {
    char text[512];
    size_t used = 0;
    void add(const char* s, size_t n) {
        for (size_t i = 0; i < n && s[i] && used < sizeof text - 1; ++i) text[used++] = s[i];
        text[used] = '\0';
    }
    void add(const char* s) { add(s, sizeof text); }
    void add(long value) {
        char digits[24];
        int i = sizeof digits - 1;
        digits[i] = '\0';
        const bool negative = value < 0;
        if (negative) value = -value;
        if (value == 0) digits[--i] = '0';
        for (; value > 0 && i > 1; value /= 10) digits[--i] = char('0' + value % 10);
        if (negative) digits[--i] = '-';
        add(digits + i);
    }
};

void WriteAll(int fd, const char* text, size_t left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

// The names of the process's other threads (/proc/self/task/*/comm), comma-separated.
void AddOtherThreads(Line& line) {
    const int dir = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    const long self = ::syscall(SYS_gettid);
    char buffer[4096];
    bool first = true;
    long n;
    while ((n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer)) > 0) {
        for (long at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
            if (std::strtol(entry->d_name, nullptr, 10) == self) continue;
            Line path;
            path.add("/proc/self/task/");
            path.add(entry->d_name, 20);
            path.add("/comm");
            char name[32] = {};
            const int fd = ::open(path.text, O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            const ssize_t got = ::read(fd, name, sizeof name - 1);
            ::close(fd);
            if (got <= 0) continue;
            name[std::strcspn(name, "\n")] = '\0';
            if (!first) line.add(",");
            line.add(name);
            first = false;
        }
    }
    ::close(dir);
}

// The "Threads:" line of /proc/self/status; -1 when it cannot be read.
long ThreadCount() {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[8192];
    size_t used = 0;
    ssize_t n;
    while (used < sizeof text - 1 && (n = ::read(fd, text + used, sizeof text - 1 - used)) > 0) used += size_t(n);
    ::close(fd);
    text[used] = '\0';
    const char* line = std::strstr(text, "\nThreads:");
    if (!line) return -1;
    return std::strtol(line + 9, nullptr, 10);
}

void Note(const char* call, const char* name) {
    if (logPath[0] == '\0') return;
    Line head;
    head.add("write ");
    head.add(call);
    head.add(" ");
    // putenv's argument is NAME=VALUE: the name only.
    if (name) head.add(name, std::strcspn(name, "="));
    else head.add("-");
    head.add(" threads=");
    head.add(ThreadCount());
    head.add(" pid=");
    head.add(long(::getpid()));
    head.add(" others=");
    AddOtherThreads(head);
    head.add("\n");
    const int fd = ::open(logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    // One write for the head line, so that notes of two processes never interleave in it.
    WriteAll(fd, head.text, head.used);
    void* frames[32];
    const int count = ::backtrace(frames, 32);
    ::backtrace_symbols_fd(frames, count, fd);
    WriteAll(fd, "end\n", 4);
    ::close(fd);
}

template <typename F>
F Real(const char* symbol) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, symbol));
}

__attribute__((constructor)) void ReadLogPath() {
    const char* path = std::getenv("TINDREL_ENV_WRITE_LOG");
    if (path && std::strlen(path) < sizeof logPath) std::strcpy(logPath, path);
    // backtrace() loads its unwinder at its first use: done here, with one thread, so
    // a note taken later never loads a library.
    void* frame[1];
    (void)::backtrace(frame, 1);
}

}  // namespace

extern "C" {

int setenv(const char* name, const char* value, int overwrite) {
    Note("setenv", name);
    static const auto real = Real<int (*)(const char*, const char*, int)>("setenv");
    return real(name, value, overwrite);
}

int unsetenv(const char* name) {
    Note("unsetenv", name);
    static const auto real = Real<int (*)(const char*)>("unsetenv");
    return real(name);
}

int putenv(char* text) {
    Note("putenv", text);
    static const auto real = Real<int (*)(char*)>("putenv");
    return real(text);
}

int clearenv() {
    Note("clearenv", nullptr);
    static const auto real = Real<int (*)()>("clearenv");
    return real();
}

}  // extern "C"
