#include "platform/windowing/placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/windowing/frame.h"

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
    // A frame the window manager announced, the toolkit does not know of: the
    // window itself is placed, inside it.
    const QMargins announced = FrameOf(window).isNull() ? frame::AnnouncedFrame(window)
                                                        : QMargins();
    const QMargins frame = announced.isNull() ? ExpectedFrame(window) : announced;
    const QSize outer = window->size().grownBy(frame);
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2,
                        area.y() + (area.height() - outer.height()) / 2);
    if (announced.isNull()) window->move(corner);
    else window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
}

// How far apart two rectangles are (squared; 0 when they touch or overlap).
qint64 DistanceSquared(const QRect& a, const QRect& b) {
    const qint64 dx = qMax(0, qMax(b.left() - a.right(), a.left() - b.right()));
    const qint64 dy = qMax(0, qMax(b.top() - a.bottom(), a.top() - b.bottom()));
    return dx * dx + dy * dy;
}

// The nearest screen to the title bar of a window framed `outer` at `stored`, or
// null when some of the title bar lies on a screen.
QScreen* ScreenToComeBackTo(QPoint stored, QSize outer, int title) {
    const QRect titleBar(stored, QSize(outer.width(), qMax(1, title)));
    QScreen* nearest = nullptr;
    qint64 best = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const qint64 d = DistanceSquared(titleBar, screen->geometry());
        if (d == 0) return nullptr;
        if (!nearest || d < best) {
            nearest = screen;
            best = d;
        }
    }
    return nearest;
}

// Where the whole frame `outer` lies in the screen's free area, nearest to `stored`.
QPoint NearestInside(const QScreen* screen, QPoint stored, QSize outer) {
    const QRect area = screen->availableGeometry();
    return QPoint(qBound(area.left(), stored.x(),
                         qMax(area.left(), area.right() + 1 - outer.width())),
                  qBound(area.top(), stored.y(),
                         qMax(area.top(), area.bottom() + 1 - outer.height())));
}

// Runs put(window) once the window manager has framed the window: it tells
// the frame only once the window is mapped, which on a busy machine takes a
// while. Looks every 50 ms, for 3 s at the most. (Before it is framed, the
// window has no title bar the user could have moved it by.)
void OnceFramed(QWidget* window, const std::function<void(QWidget*)>& put, int triesLeft = 60) {
    QTimer::singleShot(50, window, [window, put, triesLeft] {
        if (!window->isVisible()) return;
        if (FrameOf(window).isNull()) {
            if (triesLeft > 1) OnceFramed(window, put, triesLeft - 1);
            return;
        }
        put(window);
    });
}

}   // namespace

void PlaceKeptOnScreen(QWidget* window, QPoint stored) {
    const QMargins frame = ExpectedFrame(window);
    // Before any window of the program has a frame, the style's title height stands in.
    const int title = frame.top() > 0 ? frame.top()
                                      : window->style()->pixelMetric(QStyle::PM_TitleBarHeight,
                                                                     nullptr, window);
    QScreen* screen = ScreenToComeBackTo(stored, window->size().grownBy(frame), title);
    if (!screen) {
        window->move(stored);   // kept exactly
        return;
    }
    window->move(NearestInside(screen, stored, window->size().grownBy(frame)));
    // With the real frame known: all of it inside, then.
    OnceFramed(window, [screen, stored](QWidget* framed) {
        if (!QGuiApplication::screens().contains(screen)) return;
        const QPoint inside = NearestInside(screen, stored, framed->frameGeometry().size());
        if (inside != framed->pos()) framed->move(inside);
    });
}

void KeepOnScreen(QWidget* window) {
    const auto inside = [](QWidget* w) {
        QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QMargins known = frame::WindowFrame(w);
        const QMargins frame = known.isNull() ? ExpectedFrame(w) : known;
        const QPoint toClient(frame.left(), frame.top());
        const QPoint corner = w->geometry().topLeft() - toClient;
        const QPoint place = NearestInside(screen, corner, w->size().grownBy(frame));
        // Placed by its client area, which the toolkit knows exactly.
        if (place != corner) w->setGeometry(QRect(place + toClient, w->size()));
    };
    inside(window);
    OnceFramed(window, inside);
}

void CentreOnScreen(QWidget* window) {
    Centre(window);
    // Put right once the real frame is known, if the guess was off.
    if (!window->isVisible()) OnceFramed(window, Centre);
}

}   // namespace platform
