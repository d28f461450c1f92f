#include "platform/windowing/frame.h"

#include <windows.h>
#include <QWidget>

namespace platform::frame {

void SetSizeableSize(QWidget* window, QSize size) { window->resize(size); }

// A dialog frame without WS_THICKFRAME: no sizing border, no sizing cursor.
void SetFixedSize(QWidget* window, QSize size) {
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    window->setFixedSize(size);
}

QMargins WindowFrame(QWidget* window) {
    if (!window->testAttribute(Qt::WA_WState_Created)) return QMargins();
    const HWND hwnd = reinterpret_cast<HWND>(window->winId());
    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    if (!GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client) ||
        !ClientToScreen(hwnd, &origin))
        return QMargins();
    // Windows counts in the screen's pixels, the toolkit in its own.
    const qreal ratio = window->devicePixelRatioF();
    return QMargins(qRound((origin.x - outer.left) / ratio), qRound((origin.y - outer.top) / ratio),
                    qRound((outer.right - origin.x - client.right) / ratio),
                    qRound((outer.bottom - origin.y - client.bottom) / ratio));
}

// Windows gives a window its frame as it is made.
void AskFrame(QWidget*) {}

QMargins AnnouncedFrame(QWidget*) { return QMargins(); }

}   // namespace platform::frame
