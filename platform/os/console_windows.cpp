#include "platform/os/console.h"

#include <windows.h>

namespace platform::console {

namespace {

const wchar_t* Wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

bool LeadsSomewhere(HANDLE handle) {
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The code page of the program's users' command prompt, Japanese (Shift_JIS
// as Windows has it): what `vandorel --help | more` or a file the output went
// to is read in there.
constexpr UINT kJapaneseCodePage = 932;

// The text in that code page, with the CR LF line ends of Windows' text files
// and pipes (a character the code page lacks becomes "?").
QByteArray InCodePage(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const int size = WideCharToMultiByte(kJapaneseCodePage, 0, Wide(lines), int(lines.size()),
                                         nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(kJapaneseCodePage, 0, Wide(lines), int(lines.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// A console takes the text as it is, whatever its code page; a file or a
// pipe gets it in the code page of a Japanese command prompt.
bool WriteTo(HANDLE handle, const QString& text) {
    if (!LeadsSomewhere(handle)) return false;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode))
        return WriteConsoleW(handle, Wide(text), DWORD(text.size()), &written, nullptr);
    const QByteArray bytes = InCodePage(text);
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) &&
           written == DWORD(bytes.size());
}

}   // namespace

bool Print(Stream stream, const QString& text) {
    if (text.isEmpty()) return true;
    const DWORD which = stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    // Where the user sent it (a file, a pipe), or nowhere if it cannot be written there.
    const HANDLE standard = GetStdHandle(which);
    if (LeadsSomewhere(standard)) return WriteTo(standard, text);
    // Started from a command prompt: its console shows the text after the
    // prompt it has printed already, as it does for any windowed program.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        const bool shown = WriteTo(console, QStringLiteral("\n") + text);
        if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
        FreeConsole();
        if (shown) return true;
    }
    MessageBoxW(nullptr, Wide(text.trimmed()), L"Vandorel",
                MB_OK | (stream == Stream::Output ? MB_ICONINFORMATION : MB_ICONWARNING));
    return true;
}

}   // namespace platform::console
