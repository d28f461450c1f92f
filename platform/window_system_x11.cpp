#include "platform/window_system.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdlib>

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
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return false;
    xcb_connection_t* connection = x11->connection();
    static const char kKeeper[] = "CLIPBOARD_MANAGER";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, true, sizeof kKeeper - 1, kKeeper), nullptr);
    if (!atom) return false;
    // No atom of that name: no keeper ever ran on this display.
    bool owned = false;
    if (atom->atom != XCB_ATOM_NONE) {
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
    }
    std::free(atom);
    return owned;
}

// The toolkit's window state (_NET_WM_STATE_ABOVE) is all there is.
void SetTopmostNow(QWidget*, bool) {}

}   // namespace platform::window_system
