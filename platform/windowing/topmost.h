// Placing a top-level window into or out of the topmost band, keeping its size
// and position. Works on a shown window without hiding or re-creating it, and on
// one not shown yet. Failures are ignored.
#pragma once

class QWidget;

namespace platform {

void SetTopmost(QWidget* window, bool topmost);

}   // namespace platform
