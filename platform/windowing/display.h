// The window system the program shows its windows on.
#pragma once

#include <QString>

namespace platform::display {

// True where the program picks the window system itself before the toolkit
// starts: a Unix desktop may offer X11 and Wayland, and only an X window can be
// put at its saved place and kept above the others. Elsewhere (Windows) there
// is one, the toolkit's own choice stands, and nothing is probed.
bool ProgramChoosesWindowSystem();

// True when an X server answers on display (asked before the toolkit starts).
bool XServerAnswers(const QString& display);

// Before the process ends without tearing down: lets go of the window system
// at once, so that the windows leave the screen while the system takes the
// rest back.
void LetGoNow();

}   // namespace platform::display
