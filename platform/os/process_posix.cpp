#include "platform/os/process.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

namespace platform::process {

void KeepSecretsOutOfCrashDumps() {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

void FileSizeLimitFailsTheWrite() { std::signal(SIGXFSZ, SIG_IGN); }

void EndNow(int status) {
    std::fflush(nullptr);
    _exit(status);
}

}   // namespace platform::process
