#include "platform/placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

// Frame sizes (left+right, top+bottom) of a window, or of a shown sibling when it has none yet.
static QSize FrameExtra(QWidget* window) {
    QSize extra = window->frameGeometry().size() - window->geometry().size();
    if (!extra.isEmpty() && extra != QSize(0, 0)) return extra;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible()) continue;
        QSize e = other->frameGeometry().size() - other->geometry().size();
        if (e.width() > 0 || e.height() > 0) return e;
    }
    return extra;
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize outer = window->size() + FrameExtra(window);
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace platform
