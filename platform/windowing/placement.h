// Placing windows on the screen.
#pragma once

#include <QPoint>

class QWidget;

namespace platform {

// Centres the window's outer frame on its screen. Before the window has a frame
// of its own, the frame the window manager announced for it (frame::AskFrame)
// stands in for it, or else the frame of the program's other windows.
void CentreOnScreen(QWidget* window);

// Moves a window whose frame's top-left was stored as `stored` (a place from an
// earlier run): exactly there, unless its title bar would then lie wholly off
// every screen (a place from a bigger desktop, or a screen since unplugged). Then
// onto the nearest screen instead, as near the stored place as the whole window
// fits. Call it before the window is first shown.
void PlaceKeptOnScreen(QWidget* window, QPoint stored);

// Brings a window about to be shown (a message box centred over its parent)
// wholly onto its screen's free area, as near its place as it fits, when some
// of its frame lies off it; a window wholly on the screen stays where it is.
// Checked again once the real frame is known.
void KeepOnScreen(QWidget* window);

}   // namespace platform
