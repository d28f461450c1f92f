#include "platform/windowing/window_system.h"

#include <QMimeData>
#include <cstdlib>

#include "platform/windowing/x11.h"

namespace platform::window_system {

namespace {

// Read by the desktops' clipboard histories; other programs still paste the
// text as plain text.
const QString kSecretHint = QStringLiteral("x-kde-passwordManagerHint");

}   // namespace

void MarkSecret(QMimeData* data) { data->setData(kSecretHint, QByteArrayLiteral("secret")); }

bool IsMarkedSecret(const QMimeData* data) { return data->hasFormat(kSecretHint); }

// Two round trips to the X server. Another window system (Wayland) has no
// keeper the toolkit hands the text to.
bool ClipboardHandedOverAtEnd() {
    xcb_connection_t* connection = x11::Connection();
    if (!connection) return false;
    // No atom of that name: no keeper ever ran on this display.
    const xcb_atom_t keeper = x11::Atom(connection, "CLIPBOARD_MANAGER", true);
    if (keeper == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, keeper), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

// The toolkit's window state (_NET_WM_STATE_ABOVE) is all there is.
void SetTopmostNow(QWidget*, bool) {}

}   // namespace platform::window_system
