// Placing a top-level window into or out of the topmost band, keeping its size
// and position. Works on a shown window without hiding or re-creating it, and on
// one not shown yet. Failures are ignored.
#pragma once

class QWidget;

namespace platform {

void SetTopmost(QWidget* window, bool topmost);
// Whether the window is in the topmost band, as the window system says; the
// program keeps the option in its menu, so only the tests ask this.
bool IsTopmost(const QWidget* window);

}   // namespace platform
