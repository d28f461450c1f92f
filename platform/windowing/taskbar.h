// Whether a dialog has a button of its own in the taskbar.
#pragma once

class QWidget;

namespace platform::taskbar {

enum class Button {
    Default,   // as the window system does for a dialog with a parent
    Own,       // a button of its own, though the dialog belongs to its parent
    None,      // none, also without a parent
};

// Before the first show of a dialog that is to have a button of its own.
void PrepareOwnButton(QWidget* dialog);

// Each time the window is about to show: its native window exists and is not on
// the screen yet.
void BeforeMap(QWidget* window, Button button);

}   // namespace platform::taskbar
