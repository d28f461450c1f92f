#include "platform/windowing/taskbar.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/windowing/x11.h"

namespace platform::taskbar {

namespace {

using x11::Atom;

// Sets an atom-list property of a window that is not mapped yet: the window
// manager and the panels read it when the window appears.
void SetAtom(xcb_connection_t* connection, QWidget* window, const char* property,
             const char* value) {
    const xcb_atom_t atom = Atom(connection, value);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        Atom(connection, property), XCB_ATOM_ATOM, 32, 1, &atom);
    xcb_flush(connection);
}

}   // namespace

// Panels leave out a modal dialog that names the window it belongs to
// (WM_TRANSIENT_FOR), and the toolkit names it for every dialog. A window of
// the dialog type that names none belongs to the program's whole window group
// instead: the window manager keeps it above the group's windows and gives it
// the focus when one of them is clicked, and panels list it. (Over a topmost
// main window its opener makes it topmost too.) The toolkit gives a plain
// window no WM_TRANSIENT_FOR; the dialog type is set as it appears.
void PrepareOwnButton(QWidget* dialog) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    dialog->setWindowFlags((dialog->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
}

// The toolkit adds its own states to these when it maps the window.
void BeforeMap(QWidget* window, Button button) {
    xcb_connection_t* connection = x11::Connection();
    if (!connection) return;
    if (button == Button::Own)
        SetAtom(connection, window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    else if (button == Button::None)
        SetAtom(connection, window, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR");
}

}   // namespace platform::taskbar
