#include "widgets/dialog_window.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/windowing/frame.h"
#include "platform/windowing/taskbar.h"
#include "resources/icon.h"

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

void DialogWindow::setClientSize(QSize size) {
    if (border_ == Border::Sizeable) platform::frame::SetSizeableSize(this, size);
    else platform::frame::SetFixedSize(this, size);
}

void DialogWindow::setDefaultButton(QPushButton* button) {
    default_ = button;
    if (button) button->setDefault(true);
}

void DialogWindow::setCancelButton(QPushButton* button) { cancel_ = button; }

void DialogWindow::showInTaskbar() {
    taskbar_ = platform::taskbar::Button::Own;
    platform::taskbar::PrepareOwnButton(this);
}

void DialogWindow::hideFromTaskbar() { taskbar_ = platform::taskbar::Button::None; }

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // Enter on the numeric keypad carries KeypadModifier; with that bit removed it counts as a
    // plain key, while Shift+Enter, for example, still goes to the base handler.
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
        default: break;
        }
    }
    QWidget::keyPressEvent(event);   // not QDialog's: it would accept or reject by itself
}

void DialogWindow::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, such as a restore after minimizing; the
    // taskbar step and gotFocus are for shows made by the program.
    if (!event->spontaneous()) platform::taskbar::BeforeMap(this, taskbar_);
    QDialog::showEvent(event);
    if (!event->spontaneous()) emit gotFocus();
}

}   // namespace widgets
