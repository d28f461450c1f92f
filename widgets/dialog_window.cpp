#include "widgets/dialog_window.h"

#include <QKeyEvent>
#include <QPushButton>

#include "core/twips.h"
#include "resources/icon.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace widgets {

DialogWindow::DialogWindow(QWidget* parent, Border border, bool minimizeButton)
    : QDialog(parent), border_(border) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowIcon(resources::AppIcon());
    setSizeGripEnabled(false);
}

void DialogWindow::SetClientSizeTwips(int width, int height) {
    const QSize size(twips::Px(width), twips::Px(height));
    if (border_ == Border::Sizeable) resize(size);
    else setFixedSize(size);
}

void DialogWindow::SetDefaultButton(QPushButton* button) {
    default_ = button;
    if (button) button->setDefault(true);
}

void DialogWindow::SetCancelButton(QPushButton* button) { cancel_ = button; }

void DialogWindow::ShowInTaskbar() { taskbar_ = true; }

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
                focused && focused->isEnabled()) {
                focused->click();
            } else if (default_ && default_->isEnabled() && default_->isVisible()) {
                default_->click();
            }
            return;
        case Qt::Key_Escape:
            if (cancel_ && cancel_->isEnabled() && cancel_->isVisible()) cancel_->click();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);   // not QDialog's: it would accept or reject by itself
}

void DialogWindow::showEvent(QShowEvent* event) {
#ifdef _WIN32
    // An owned window gets a taskbar button only with this style, set before it appears.
    if (taskbar_ && !event->spontaneous()) {
        const HWND hwnd = reinterpret_cast<HWND>(winId());
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_APPWINDOW);
    }
#endif
    QDialog::showEvent(event);
    if (!event->spontaneous() && gotFocus) gotFocus();
}

}  // namespace widgets
