// The about box: the program's name, version and credits.
#pragma once

#include "widgets/dialog_window.h"

class QPushButton;

class AboutDialog : public widgets::DialogWindow {
    Q_OBJECT
public:
    // Opens the box modally over parent, centred on the screen; topmost: in the
    // topmost band (while the main window is kept on top).
    static void showOver(QWidget* parent, bool topmost);

private:
    explicit AboutDialog(QWidget* parent);

    QPushButton* okButton_ = nullptr;
};
