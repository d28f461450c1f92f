#include "platform/os/console.h"

#include <windows.h>

namespace platform::console {

namespace {

const wchar_t* Wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

// A console takes the text as it is; a file or a pipe gets UTF-8.
bool WriteTo(HANDLE handle, const QString& text) {
    if (!handle || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN)
        return false;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode))
        return WriteConsoleW(handle, Wide(text), DWORD(text.size()), &written, nullptr);
    const QByteArray bytes = text.toUtf8();
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

}   // namespace

void Print(Stream stream, const QString& text) {
    if (text.isEmpty()) return;
    const DWORD which = stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    if (WriteTo(GetStdHandle(which), text)) return;
    // Started from a command prompt: its console shows the text after the
    // prompt it has printed already, as it does for any windowed program.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        const bool shown = WriteTo(console, QStringLiteral("\n") + text);
        if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
        FreeConsole();
        if (shown) return;
    }
    MessageBoxW(nullptr, Wide(text.trimmed()), L"Vandorel",
                MB_OK | (stream == Stream::Output ? MB_ICONINFORMATION : MB_ICONWARNING));
}

}   // namespace platform::console
