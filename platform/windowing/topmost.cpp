#include "platform/windowing/topmost.h"

#include <QWidget>
#include <QWindow>

#include "platform/windowing/window_system.h"

namespace platform {

void SetTopmost(QWidget* window, bool topmost) {
    if (!window) return;
    if (window->windowHandle()) window_system::SetTopmostNow(window, topmost);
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
