// Placing windows on the screen.
#pragma once

class QWidget;

namespace platform {

// Centres the window's outer frame on its screen. Before the window has a frame
// of its own, the frame of the program's other windows stands in for it.
void CentreOnScreen(QWidget* window);

}  // namespace platform
