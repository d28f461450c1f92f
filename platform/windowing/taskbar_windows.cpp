#include "platform/windowing/taskbar.h"

#include <windows.h>
#include <QWidget>

namespace platform::taskbar {

namespace {

// The owner of the windows that are to have no taskbar button: a top-level
// window without an owner always has one. Hidden, and never shown.
HWND HiddenOwner() {
    static const HWND owner = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 0,
                                              0, nullptr, nullptr, GetModuleHandleW(nullptr),
                                              nullptr);
    return owner;
}

}   // namespace

void PrepareOwnButton(QWidget*) {}

void BeforeMap(QWidget* window, Button button) {
    const HWND hwnd = reinterpret_cast<HWND>(window->winId());
    switch (button) {
    case Button::Default: break;
    case Button::Own:
        // An owned window gets a taskbar button only with this style.
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE,
                          GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_APPWINDOW);
        break;
    case Button::None:
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE,
                          GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & ~WS_EX_APPWINDOW);
        if (!GetWindow(hwnd, GW_OWNER)) {
            if (const HWND owner = HiddenOwner())
                SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
        }
        break;
    }
}

}   // namespace platform::taskbar
