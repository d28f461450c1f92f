// The window of one of the program's dialogs: the keyboard roles of its buttons
// as the program's users know them, and its own got-focus event.
//
// - Enter presses the focused button, else the default button, else nothing
//   (a text field never swallows it into an accept of its own).
// - Esc presses the cancel button, or does nothing when there is none.
// - The title-bar close box closes the window without pressing any button.
#pragma once

#include <QDialog>
#include <functional>

class QPushButton;

namespace widgets {

class DialogWindow : public QDialog {
    Q_OBJECT
public:
    enum class Border { FixedDialog, FixedSingle, Sizeable };

    DialogWindow(QWidget* parent, Border border, bool minimizeButton);

    // Client area in twips; a fixed border keeps the window at that size.
    void SetClientSizeTwips(int width, int height);
    void SetDefaultButton(QPushButton* button);
    void SetCancelButton(QPushButton* button);
    // Gives the window a taskbar button of its own on Windows, though it belongs to
    // its parent (it stays above it and is modal to it). Call before the first show.
    // On X11 the window stays a dialog of its parent (WM_TRANSIENT_FOR), which keeps
    // it above the parent; whether a taskbar lists such a window is its own policy.
    void ShowInTaskbar();

    // Runs when the window itself (not one of its controls) receives the focus,
    // which is when it is shown and no control has been given the focus.
    std::function<void()> gotFocus;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Border border_;
    QPushButton* default_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool taskbar_ = false;
};

}  // namespace widgets
