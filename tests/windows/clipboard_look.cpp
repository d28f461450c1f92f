// clipboard_look show | set TEXT | hold UNTIL: the clipboard as the user's
// other programs see it.
//   show      the text ("text TEXT", when there is one), then every format by
//             its name ("format NAME"; a predefined one as CF_…, an unnamed
//             one as #NUMBER) and, for a registered format whose data is four
//             bytes, its value ("dword NAME VALUE"); nothing at all when the
//             clipboard is empty.
//   set TEXT  another program's copy of TEXT, with its data at once; prints
//             "set" and stays, serving it, until it is ended (under Wine a
//             program's clipboard goes with it).
//   hold UNTIL another program that keeps the clipboard open, as a slow
//             clipboard tool may; prints "held" and lets go once the file
//             UNTIL exists.
#include "probe.h"

#include <algorithm>
#include <cstring>

namespace {

HWND Window() {
    static const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                               nullptr, GetModuleHandleW(nullptr), nullptr);
    return window;
}

// The program being looked at may hold the clipboard open a moment.
void Open() {
    for (int attempt = 0; !OpenClipboard(Window()); ++attempt) {
        if (attempt == 200) probe::Fail(L"the clipboard stays open");
        Sleep(10);
    }
}

std::wstring Name(UINT format) {
    switch (format) {
    case CF_TEXT: return L"CF_TEXT";
    case CF_OEMTEXT: return L"CF_OEMTEXT";
    case CF_UNICODETEXT: return L"CF_UNICODETEXT";
    case CF_LOCALE: return L"CF_LOCALE";
    default: break;
    }
    wchar_t name[256];
    const int length = GetClipboardFormatNameW(format, name, 256);
    return length > 0 ? std::wstring(name, size_t(length)) : L"#" + std::to_wstring(format);
}

void Show() {
    Open();
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        const auto* chars = static_cast<const wchar_t*>(GlobalLock(data));
        if (!chars) probe::Fail(L"the text cannot be read");
        const wchar_t* end = chars + GlobalSize(data) / sizeof(wchar_t);
        probe::Line("text", std::wstring(chars, std::find(chars, end, L'\0')));
        GlobalUnlock(data);
    }
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
        const std::wstring name = Name(format);
        probe::Line("format", name);
        if (format < 0xC000) continue;   // registered formats only: all of them memory
        HANDLE data = GetClipboardData(format);
        if (!data || GlobalSize(data) != sizeof(DWORD)) continue;
        const DWORD value = *static_cast<const DWORD*>(GlobalLock(data));
        GlobalUnlock(data);
        probe::Line("dword " + probe::Utf8(name), value);
    }
    CloseClipboard();
}

void Set(const std::wstring& text) {
    Open();
    if (!EmptyClipboard()) probe::Fail(L"the clipboard cannot be emptied");
    const size_t size = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(memory), text.c_str(), size);
    GlobalUnlock(memory);
    if (!SetClipboardData(CF_UNICODETEXT, memory)) probe::Fail(L"the text was not taken");
    CloseClipboard();
    probe::Write("set\n");
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
}

void Hold(const std::wstring& until) {
    Open();
    probe::Write("held\n");
    while (GetFileAttributesW(until.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(50);
    CloseClipboard();
}

}   // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"show" && argc == 2) Show();
    else if (command == L"set" && argc == 3) Set(argv[2]);
    else if (command == L"hold" && argc == 3) Hold(argv[2]);
    else probe::Fail(L"usage: clipboard_look show | set TEXT | hold UNTIL", 0);
    return 0;
}
