// Stands in for the C library's fsync and rename within this test program,
// writes down each call, and hands it on to the real one.
#include "sync_log.h"

#include <dlfcn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>

namespace {

std::mutex lock;
std::vector<std::string> calls;
// The errno a folder's fsync reports, or 0 to pass the real result on. It is atomic because fsync
// reads it without taking the lock.
std::atomic<int> folderSyncError{0};

void Note(std::string call) {
    const std::lock_guard<std::mutex> hold(lock);
    calls.push_back(std::move(call));
}

template <class F>
F Real(const char* name) {
    // RTLD_NEXT searches the libraries after this program, so the wrapper gets the C library's
    // function and does not call itself.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}   // namespace

extern "C" int fsync(int fd) {
    char path[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t got = readlink(link.c_str(), path, sizeof path - 1);
    // readlink adds no terminator, so its length sets the text; a descriptor that cannot be
    // resolved is noted with an empty path.
    Note("fsync " + std::string(path, got > 0 ? size_t(got) : 0));
    static const auto real = Real<int (*)(int)>("fsync");
    const int result = real(fd);
    struct stat st {};
    if (const int error = folderSyncError; error && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = error;
        return -1;
    }
    return result;
}

extern "C" int rename(const char* from, const char* to) noexcept {
    Note(std::string("rename ") + from + " " + to);
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

namespace sync_log {

std::vector<std::string> Take() {
    const std::lock_guard<std::mutex> hold(lock);
    // The swap leaves the log empty, so the next call returns only what came after this one.
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
}

void FailFolderSyncs(int error) { folderSyncError = error; }

}   // namespace sync_log
