#include "platform/windowing/display.h"

#include <sys/socket.h>
#include <xcb/xcb.h>
#include <QString>

#include "platform/windowing/x11.h"

namespace platform::display {

bool ProgramChoosesWindowSystem() { return true; }

bool XServerAnswers(const QString& display) {
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// The X server takes the windows off the screen as soon as the connection is
// cut, and does its own clean-up meanwhile, instead of only once the system has
// taken back the process's memory (most of the time the end takes). The socket
// is shut down, not closed: the toolkit's X reader thread still waits on it and
// just sees it end.
void LetGoNow() {
    if (xcb_connection_t* connection = x11::Connection())
        ::shutdown(xcb_get_file_descriptor(connection), SHUT_RDWR);
}

}   // namespace platform::display
