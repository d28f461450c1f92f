#include "platform/windowing/topmost.h"

#include <QWidget>
#include <QWindow>

namespace platform {

// The toolkit's steps are all it takes on both systems: on X the window state
// (_NET_WM_STATE_ABOVE) follows the native window's flag, and on Windows the
// native window's flag change puts it into the topmost band (SetWindowPos with
// HWND_TOPMOST) or takes it out.
void SetTopmost(QWidget* window, bool topmost) {
    if (!window) return;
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

}   // namespace platform
