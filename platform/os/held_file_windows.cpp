#include "platform/os/held_file_windows.h"

#include <QDir>

namespace platform::files {

namespace {

// How long the program waits for a held file, in all, and between two tries:
// a scan is over within a moment, and the user is kept waiting no longer than
// a slow disk would.
constexpr int kWaitMs = 2000;
constexpr int kStepMs = 50;

void Sleep(int milliseconds) { ::Sleep(DWORD(milliseconds)); }

Pause pause_ = Sleep;

}   // namespace

bool HeldError(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

Hold HoldOn(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    const DWORD attributes = GetFileAttributesW(qUtf16Printable(native));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return Hold::Refused;
    // What a replace needs of the file, shared with everyone: only another
    // program's handle that does not share it stands in the way.
    const HANDLE handle = CreateFileW(qUtf16Printable(native), DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return HeldError(error) ? Hold::Held : Hold::Refused;
    }
    CloseHandle(handle);
    return Hold::Free;
}

bool HeldFileWait::pause() {
    if (waited_ >= kWaitMs) return false;
    pause_(kStepMs);
    waited_ += kStepMs;
    return true;
}

Pause SetHeldFilePause(Pause pause) {
    const Pause before = pause_;
    pause_ = pause ? pause : Sleep;
    return before;
}

}   // namespace platform::files
