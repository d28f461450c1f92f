/*
 * Finds the toolkit's own X connection and turns atom names into atoms over it. Atom is the
 * one-name case of Atoms, which sends every request before it waits for the first reply.
 */
#include "platform/windowing/x11.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace platform::x11 {

xcb_connection_t* Connection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name, bool onlyIfExists) {
    return Atoms(connection, {name}, onlyIfExists).front();
}

std::vector<xcb_atom_t> Atoms(xcb_connection_t* connection,
                              std::initializer_list<const char*> names, bool onlyIfExists) {
    std::vector<xcb_intern_atom_cookie_t> asked;
    for (const char* name : names)
        asked.push_back(
            xcb_intern_atom(connection, onlyIfExists, uint16_t(std::strlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t cookie : asked) {
        // The reply is allocated by xcb and is the caller's to free. A failed one comes back null
        // and still takes its place in the list, so results line up with names.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        atoms.push_back(reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
        std::free(reply);
    }
    return atoms;
}

}   // namespace platform::x11
