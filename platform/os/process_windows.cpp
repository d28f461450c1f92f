#include "platform/os/process.h"

#include <windows.h>
#include <cstdio>

namespace platform::process {

namespace {

// Runs for a crash nothing else handles, before the system's error reporting
// would: the process ends there with the crash's code, and no dump is taken.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* crash) {
    TerminateProcess(GetCurrentProcess(), crash->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

}   // namespace

void KeepSecretsOutOfCrashDumps() {
    // No "stopped working" box either: it would keep the process, and its
    // memory, around until it is answered.
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(EndOnCrash);
}

void FileSizeLimitFailsTheWrite() {}

// TerminateProcess, not ExitProcess: the latter would still run every DLL's
// clean-up, the toolkit's among them.
void EndNow(int status) {
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), UINT(status));
    for (;;) Sleep(INFINITE);   // TerminateProcess on the own process does not return
}

}   // namespace platform::process
