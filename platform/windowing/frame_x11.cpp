#include "platform/windowing/frame.h"

#include <QSet>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/windowing/x11.h"

namespace platform::frame {

namespace {

// The windows whose frame was asked for and not read yet, and the property
// the answers come in.
QSet<xcb_window_t>& Asked() {
    static QSet<xcb_window_t> asked;
    return asked;
}
xcb_atom_t& AnswerProperty() {
    static xcb_atom_t extents = XCB_ATOM_NONE;
    return extents;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem == 1) return screens.data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection,
                                                        xcb_query_tree(connection, window),
                                                        nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
    return root;
}

// Whether the window manager lists the request among what it supports
// (_NET_SUPPORTED on the root window).
bool Offered(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported,
             xcb_atom_t request) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, false, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr);
    bool offered = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !offered; ++i) offered = atoms[i] == request;
    }
    std::free(reply);
    return offered;
}

// _NET_FRAME_EXTENTS (left, right, top, bottom, in the screen's pixels), as
// margins; none while the window has no such property.
std::optional<QMargins> ExtentsOf(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_atom_t extents) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const quint32*>(xcb_get_property_value(reply));
        margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return margins;
}

}   // namespace

void SetSizeableSize(QWidget* window, QSize size) { window->setFixedSize(size); }

void SetFixedSize(QWidget* window, QSize size) { window->setFixedSize(size); }

QMargins WindowFrame(QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

void AskFrame(QWidget* window) {
    xcb_connection_t* connection = x11::Connection();
    if (!connection || window->isVisible()) return;
    const auto id = xcb_window_t(window->winId());   // made now, with its kind and flags
    const xcb_window_t root = RootOf(connection, id);
    const std::vector<xcb_atom_t> atoms = x11::Atoms(
        connection, {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"}, true);
    // A window manager that offers the request has made all three.
    const xcb_atom_t request = atoms[1];
    if (root == XCB_WINDOW_NONE || std::count(atoms.begin(), atoms.end(), XCB_ATOM_NONE) > 0 ||
        !Offered(connection, root, atoms[0], request))
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    AnswerProperty() = atoms[2];
    Asked().insert(id);
}

// The window manager answers as soon as it has read the message: mostly before
// the window is placed, else within a few milliseconds. Past 100 ms the window
// is placed by a guess, and put right once framed.
QMargins AnnouncedFrame(QWidget* window) {
    xcb_connection_t* connection = x11::Connection();
    if (!connection || !window->testAttribute(Qt::WA_WState_Created)) return QMargins();
    const auto id = xcb_window_t(window->winId());
    if (!Asked().remove(id)) return QMargins();
    const xcb_atom_t extents = AnswerProperty();
    for (int waited = 0; waited <= 100; ++waited) {
        if (const std::optional<QMargins> frame = ExtentsOf(connection, id, extents)) {
            // In the toolkit's pixels, which a scale factor makes fewer.
            const qreal ratio = window->devicePixelRatioF();
            const auto scaled = [ratio](int v) { return int(std::lround(v / ratio)); };
            return QMargins(scaled(frame->left()), scaled(frame->top()), scaled(frame->right()),
                            scaled(frame->bottom()));
        }
        QThread::msleep(1);
    }
    return QMargins();
}

}   // namespace platform::frame
