// The window of one of the program's dialogs: the keyboard roles of its buttons
// as the program's users know them, and its own got-focus event.
//
// - Enter presses the focused button, else the default button, else nothing
//   (a text field never swallows it into an accept of its own).
// - Esc presses the cancel button, or does nothing when there is none.
// - The title-bar close box closes the window without pressing any button.
#pragma once

#include <QDialog>

#include "platform/windowing/taskbar.h"

class QPushButton;

namespace widgets {

class DialogWindow : public QDialog {
    Q_OBJECT
public:
    enum class Border { FixedDialog, FixedSingle, Sizeable };

    DialogWindow(QWidget* parent, Border border, bool minimizeButton);

    // The client area's size; a fixed border keeps the window at that size.
    void setClientSize(QSize size);
    void setDefaultButton(QPushButton* button);
    void setCancelButton(QPushButton* button);
    // Gives the window a taskbar button of its own while it is open, though it
    // belongs to its parent: it stays above it (a topmost one too) and modal to
    // it. Call before the first show.
    void showInTaskbar();
    // Keeps the window out of the taskbar, also without a parent. Call before
    // the first show.
    void hideFromTaskbar();

signals:
    // The window itself (not one of its controls) receives the focus, which is
    // when it is shown and no control has been given the focus.
    void gotFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Border border_;
    QPushButton* default_ = nullptr;
    QPushButton* cancel_ = nullptr;
    platform::taskbar::Button taskbar_ = platform::taskbar::Button::Default;
};

}   // namespace widgets
