// The program's own requests to the X server, beside the toolkit's, over the
// toolkit's connection (Linux only; for the platform library's own use).
#pragma once

#include <xcb/xcb.h>
#include <initializer_list>
#include <vector>

namespace platform::x11 {

// The connection to the X server; null when the program runs on another
// window system (Wayland).
xcb_connection_t* Connection();

// The atom of that name; XCB_ATOM_NONE when there is none (only looked up,
// with onlyIfExists) or the server did not answer. One round trip.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name, bool onlyIfExists = false);

// The atoms of those names, in their order, asked for together: one round trip
// for them all.
std::vector<xcb_atom_t> Atoms(xcb_connection_t* connection,
                              std::initializer_list<const char*> names, bool onlyIfExists);

}   // namespace platform::x11
