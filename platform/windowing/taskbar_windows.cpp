#include "platform/windowing/taskbar.h"

#include <windows.h>
#include <QWidget>
#include <QWindow>

namespace platform::taskbar {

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
        // A top-level window without an owner always has a taskbar button, and
        // the toolkit makes a window's transient parent its owner each time it
        // shows it (none, for a window without a parent). So the owner is a
        // window of the toolkit's own: made, never shown, and gone with the
        // window it owns.
        if (!window->windowHandle()->transientParent()) {
            auto* owner = new QWindow;
            QObject::connect(window, &QObject::destroyed, owner, &QObject::deleteLater);
            owner->create();
            window->windowHandle()->setTransientParent(owner);
        }
        break;
    }
}

}   // namespace platform::taskbar
