#include "widgets/dialog_window.h"

#include <QKeyEvent>
#include <QPushButton>

#include "core/twips.h"
#include "resources/icon.h"

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef VANDOREL_X11
#include <xcb/xcb.h>
#include <QGuiApplication>
#endif

namespace widgets {

#ifdef VANDOREL_X11
namespace {

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)),
                                                            name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Sets an atom-list property of a window that is not mapped yet: the window
// manager and the panels read it when the window appears.
void SetAtoms(QWidget* window, const char* property, const char* value, bool append) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const xcb_atom_t atom = Atom(connection, value);
    xcb_change_property(connection, append ? XCB_PROP_MODE_APPEND : XCB_PROP_MODE_REPLACE,
                        xcb_window_t(window->winId()), Atom(connection, property), XCB_ATOM_ATOM,
                        32, 1, &atom);
    xcb_flush(connection);
}

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}   // namespace
#endif

DialogWindow::DialogWindow(QWidget* parent, Border border, bool minimizeButton)
    : QDialog(parent), border_(border) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowIcon(resources::AppIcon());
    setSizeGripEnabled(false);
}

void DialogWindow::setClientSizeTwips(int width, int height) {
    const QSize size(twips::Px(width), twips::Px(height));
    if (border_ == Border::Sizeable) resize(size);
    else setFixedSize(size);
}

void DialogWindow::setDefaultButton(QPushButton* button) {
    default_ = button;
    if (button) button->setDefault(true);
}

void DialogWindow::setCancelButton(QPushButton* button) { cancel_ = button; }

void DialogWindow::showInTaskbar() {
    taskbar_ = Taskbar::Shown;
#ifdef VANDOREL_X11
    // Panels leave out a modal dialog that names the window it belongs to
    // (WM_TRANSIENT_FOR), and the toolkit names it for every dialog. A window of
    // the dialog type that names none belongs to the program's whole window
    // group instead: the window manager keeps it above the group's windows and
    // gives it the focus when one of them is clicked, and panels list it. (Over a
    // topmost main window its opener makes it topmost too.) The toolkit gives a
    // plain window no WM_TRANSIENT_FOR; the dialog type is set as it appears.
    if (OnX11()) setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
#endif
}

void DialogWindow::hideFromTaskbar() { taskbar_ = Taskbar::Hidden; }

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
                focused && focused->isEnabled()) {
                focused->click();
            } else if (default_ && default_->isEnabled() && default_->isVisible()) {
                default_->click();
            }
            return;
        case Qt::Key_Escape:
            if (cancel_ && cancel_->isEnabled() && cancel_->isVisible()) cancel_->click();
            return;
        default: break;
        }
    }
    QWidget::keyPressEvent(event);   // not QDialog's: it would accept or reject by itself
}

void DialogWindow::showEvent(QShowEvent* event) {
#ifdef VANDOREL_X11
    // The window exists and is not mapped yet; the toolkit adds its own states to
    // these when it maps it.
    if (OnX11() && !event->spontaneous()) {
        if (taskbar_ == Taskbar::Shown)
            SetAtoms(this, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG", false);
        else if (taskbar_ == Taskbar::Hidden)
            SetAtoms(this, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", false);
    }
#endif
#ifdef _WIN32
    // An owned window gets a taskbar button only with this style, set before it appears.
    if (taskbar_ == Taskbar::Shown && !event->spontaneous()) {
        const HWND hwnd = reinterpret_cast<HWND>(winId());
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE,
                          GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_APPWINDOW);
    }
#endif
    QDialog::showEvent(event);
    if (!event->spontaneous() && gotFocus) gotFocus();
}

}   // namespace widgets
