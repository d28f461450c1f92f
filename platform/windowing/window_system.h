// What the window systems do differently, for the platform library's own use.
#pragma once

class QMimeData;
class QWidget;

namespace platform::window_system {

// The marks that keep the clipboard's watchers from storing a text.
void MarkSecret(QMimeData* data);
bool IsMarkedSecret(const QMimeData* data);

// Whether the clipboard's text, while the program holds it, is kept after the
// process ends only if the toolkit hands it over in its full tear-down. On X a
// clipboard keeper (the owner of CLIPBOARD_MANAGER) takes it over then; with no
// keeper running the text goes with the program whatever it does. Windows
// keeps it once the toolkit has given it all to the system.
bool ClipboardHandedOverAtEnd();

// The window system's own step, if it has one, to put a window that has a
// native window into the topmost band or out of it; the toolkit's follows.
void SetTopmostNow(QWidget* window, bool topmost);

}   // namespace platform::window_system
