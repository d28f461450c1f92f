#include "platform/os/read_only_file.h"

#include <windows.h>
#include <QDir>

#include "platform/os/held_file_windows.h"

namespace platform::files {

namespace {

HANDLE Handle(qintptr handle) { return reinterpret_cast<HANDLE>(handle); }

}   // namespace

ReadOnlyFile::~ReadOnlyFile() {
    if (Handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(Handle(handle_));
}

bool ReadOnlyFile::open(const QString& path) {
    HeldFileWait wait;
    for (;;) {
        // Others may go on reading, writing and renaming the file meanwhile, as
        // they may on the other systems.
        const HANDLE handle = CreateFileW(qUtf16Printable(QDir::toNativeSeparators(path)),
                                          GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<qintptr>(handle);
            return true;
        }
        const DWORD error = GetLastError();
        // Another program holds it shared with no one: it may let go in a moment.
        if (HeldError(error) && wait.pause()) continue;
        failure_ = SystemFailure(int(error), Subject::File);
        return false;
    }
}

Facts ReadOnlyFile::facts() {
    const Facts facts = ProbeOpen(handle_);
    if (facts.kind == Kind::Unknown) failure_ = SystemFailure(int(GetLastError()), Subject::File);
    return facts;
}

qint64 ReadOnlyFile::read(char* buffer, qint64 size) {
    DWORD got = 0;
    // One call reads at most 4 GB less one block; the callers ask for far less.
    const DWORD ask = DWORD(qMin<qint64>(size, 0x7ffff000));
    if (!ReadFile(Handle(handle_), buffer, ask, &got, nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
        failure_ = SystemFailure(int(error), Subject::File);
        return -1;
    }
    return got;
}

}   // namespace platform::files
