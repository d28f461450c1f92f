#include "platform/windowing/clipboard.h"

#include <windows.h>
#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>

// The program's copies go to the clipboard through Win32, not through the
// toolkit: its Windows clipboard offers text by delayed rendering, which is
// lost when the process ends before rendering it, and passes custom formats
// under names no watcher reads. Here the text is given with its data at once,
// and the marks under their own names.
namespace platform {

namespace {

// The program's own window for the clipboard, message-only, made at the first
// copy: it owns what the program puts there.
HWND ClipboardWindow() {
    static const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                               nullptr, GetModuleHandleW(nullptr), nullptr);
    return window;
}

// The clipboard's sequence number once the program's last copy was in place
// (0: none yet). Whatever any program puts there or empties moves it on.
DWORD ownSequence = 0;

// The clipboard opened by the program's window for as long as this lives.
// Another program may hold it open a moment (a history reading a new copy, a
// remote desktop passing it on): the program asks again for a while.
class OpenedClipboard {
public:
    OpenedClipboard() {
        constexpr int kAttempts = 50;
        constexpr DWORD kPauseMs = 10;
        for (int attempt = 1; !(open_ = OpenClipboard(ClipboardWindow())); ++attempt) {
            if (attempt == kAttempts) return;
            Sleep(kPauseMs);
        }
    }
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;

    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

// Puts a copy of the bytes on the open clipboard under format, the data itself.
bool Put(UINT format, const void* bytes, size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return false;
    if (void* target = GlobalLock(memory)) {
        std::memcpy(target, bytes, size);
        GlobalUnlock(memory);
        if (SetClipboardData(format, memory)) return true;   // the clipboard's now
    }
    GlobalFree(memory);
    return false;
}

// Registered formats the clipboard's watchers look for by name: the first
// keeps clipboard monitors (other programs' histories) from recording the
// text, the others keep Windows' own history (Win+V) and its cloud clipboard
// from taking it.
constexpr const wchar_t* kSecretMarks[] = {L"ExcludeClipboardContentFromMonitorProcessing",
                                           L"CanIncludeInClipboardHistory",
                                           L"CanUploadToCloudClipboard"};

bool PutMarkedText(const QString& text) {
    if (!Put(CF_UNICODETEXT, text.utf16(), (size_t(text.size()) + 1) * sizeof(char16_t)))
        return false;
    const DWORD no = 0;
    for (const wchar_t* mark : kSecretMarks) {
        const UINT format = RegisterClipboardFormatW(mark);
        if (!format || !Put(format, &no, sizeof no)) return false;
    }
    return true;
}

// The text on the open clipboard.
QString Text() {
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* chars = data ? static_cast<const char16_t*>(GlobalLock(data)) : nullptr;
    if (!chars) return QString();
    const char16_t* end = chars + GlobalSize(data) / sizeof(char16_t);
    const QString text = QString::fromUtf16(chars, std::find(chars, end, u'\0') - chars);
    GlobalUnlock(data);
    return text;
}

}   // namespace

bool SetClipboardSecretText(const QString& text) {
    {
        OpenedClipboard clipboard;
        if (!clipboard || !EmptyClipboard()) return false;
        // The text is not left there without its marks.
        if (!PutMarkedText(text)) {
            EmptyClipboard();
            return false;
        }
    }
    ownSequence = GetClipboardSequenceNumber();
    return true;
}

bool EmptyClipboardIf(const std::function<bool(const OwnClipboardText&)>& mayEmpty) {
    OpenedClipboard clipboard;
    if (!clipboard) return false;
    // Opened, the clipboard cannot change under the program's look.
    OwnClipboardText ownText;
    if (ownSequence != 0 && GetClipboardSequenceNumber() == ownSequence &&
        GetClipboardOwner() == ClipboardWindow())
        ownText = Text();
    if (mayEmpty(ownText)) EmptyClipboard();
    return true;
}

// The program's copies are in the system's hands at once and stay after the
// program, however it ends. Only a copy in one of its fields (Ctrl+C) goes
// through the toolkit, which renders it for the system in its tear-down.
bool ClipboardNeedsTearDown() { return QGuiApplication::clipboard()->ownsClipboard(); }

// Windows has no primary selection: a selection stays in its field.
void MarkFieldSelectionsSecret(QLineEdit*) {}

}   // namespace platform
