#include "platform/placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

QMargins FrameOf(const QWidget* w) {
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

// The window's frame, or before it has one, the frame a sibling has: title and
// sides as there, and at the bottom just the side border when this window
// cannot be resized (no resize handle).
QMargins ExpectedFrame(QWidget* window) {
    const QMargins own = FrameOf(window);
    if (!own.isNull()) return own;
    const bool fixed = window->minimumSize() == window->maximumSize();
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible()) continue;
        QMargins m = FrameOf(other);
        if (m.isNull()) continue;
        if (fixed) m.setBottom(m.left());
        return m;
    }
    return own;
}

void Centre(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QMargins frame = ExpectedFrame(window);
    const QSize outer = window->size().grownBy(frame);
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace

void CentreOnScreen(QWidget* window) {
    Centre(window);
    if (!window->isVisible()) {
        // The window manager tells the real frame only once the window is mapped;
        // put the window right then if the guess was off.
        QTimer::singleShot(60, window, [window] {
            if (window->isVisible() && !FrameOf(window).isNull()) Centre(window);
        });
    }
}

}  // namespace platform
