#include "platform/windowing/display.h"

namespace platform::display {

bool ProgramChoosesWindowSystem() { return false; }

bool XServerAnswers(const QString&) { return false; }

// The system takes the windows away with the process.
void LetGoNow() {}

}   // namespace platform::display
