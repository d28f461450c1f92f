// What the window systems do differently, for the platform library's own use.
#pragma once

class QMimeData;
class QWidget;

namespace platform::window_system {

// The marks that keep the clipboard's watchers from storing a text.
void MarkSecret(QMimeData* data);
bool IsMarkedSecret(const QMimeData* data);

// The window system's own step, if it has one, to put a window that has a
// native window into the topmost band or out of it; the toolkit's follows.
void SetTopmostNow(QWidget* window, bool topmost);

}   // namespace platform::window_system
