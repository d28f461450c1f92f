#include "platform/placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QStyle>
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

// How far apart two rectangles are (squared; 0 when they touch or overlap).
qint64 DistanceSquared(const QRect& a, const QRect& b) {
    const qint64 dx = qMax(0, qMax(b.left() - a.right(), a.left() - b.right()));
    const qint64 dy = qMax(0, qMax(b.top() - a.bottom(), a.top() - b.bottom()));
    return dx * dx + dy * dy;
}

}  // namespace

QPoint KeptOnScreen(QWidget* window, QPoint stored) {
    const QMargins frame = ExpectedFrame(window);
    // Before any window of the program has a frame, the style's title height stands in.
    const int title = frame.top() > 0
                          ? frame.top()
                          : window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const QSize outer = window->size().grownBy(frame);
    const QRect titleBar(stored, QSize(outer.width(), qMax(1, title)));

    QScreen* nearest = nullptr;
    qint64 best = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const qint64 d = DistanceSquared(titleBar, screen->geometry());
        if (d == 0) return stored;   // some of the title bar shows: keep the place exactly
        if (!nearest || d < best) {
            nearest = screen;
            best = d;
        }
    }
    if (!nearest) return stored;
    const QRect area = nearest->availableGeometry();
    return QPoint(qBound(area.left(), stored.x(), qMax(area.left(), area.right() + 1 - outer.width())),
                  qBound(area.top(), stored.y(), qMax(area.top(), area.bottom() + 1 - outer.height())));
}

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
