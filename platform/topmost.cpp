#include "platform/topmost.h"

#include <QWidget>
#include <QWindow>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

void SetTopmost(QWidget* window, bool topmost) {
    if (!window) return;
#ifdef _WIN32
    if (window->windowHandle()) {
        SetWindowPos(reinterpret_cast<HWND>(window->winId()),
                     topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
#endif
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    if (!window->windowHandle()) {
        // Not created yet: the flag goes with the native window when it is made.
        window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
        return;
    }
    // setWindowFlag() on a live window would hide and re-create it; change the
    // widget's record and the native window's state instead.
    window->overrideWindowFlags(flags);
    window->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, topmost);
}

bool IsTopmost(const QWidget* window) {
    return window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

}   // namespace platform
