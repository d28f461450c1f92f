// How a window's frame can be asked to stay as the program lays it out.
#pragma once

namespace platform::frame {

// Whether a window may keep a sizeable border and still offer no maximising.
// Windows draws and obeys the frame the program asks for: a sizeable border
// without the maximise button. X11 window managers take maximising as a kind
// of resizing (openbox offers it, and obeys a double click on the title bar,
// for every window it may resize), so there a window whose controls keep
// their places gets a fixed size instead: maximised, it would only be empty.
bool SizeableWithoutMaximise();

}   // namespace platform::frame
