// How a window's frame can be asked to stay as the program lays it out.
#pragma once

#include <QSize>

class QWidget;

namespace platform::frame {

// Gives a window that is to have a sizeable border without the maximise
// button its size. Windows draws and obeys the frame the program asks for:
// the window keeps that border and is resized to size. X11 window managers
// take maximising as a kind of resizing (openbox offers it, and obeys a double
// click on the title bar, for every window it may resize), so there the window
// gets size as a fixed size instead: its controls keep their places, and
// maximised it would only be empty.
void SetSizeableSize(QWidget* window, QSize size);

}   // namespace platform::frame
