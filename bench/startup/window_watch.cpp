// Starts a program and prints how long it took, from just before the process was
// spawned, until its top-level window with the given title became viewable
// (the window and the window manager's frame around it both mapped), and until
// the window had drawn itself on the screen (its first paint, seen through
// DAMAGE).
//
// Event-driven, no polling: the watcher listens for windows created on the root
// window, then for their map, reparent and damage events, so its own cost is a
// few round trips to the X server per window.
//
//   window_watch TITLE TIMEOUT_MS PROGRAM [ARGS...]
// Prints "MAPPED DRAWN", milliseconds, on standard output, then ends the program.
// Exit status 0 on success, 1 on timeout or error.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

extern char** environ;

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

std::string Title(Display* dpy, Window w) {
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

bool Viewable(Display* dpy, Window w) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(dpy, w, &attributes) && attributes.map_state == IsViewable;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }   // windows may vanish under us

}   // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE TIMEOUT_MS PROGRAM [ARGS...]\n", argv[0]);
        return 1;
    }
    const std::string wanted = argv[1];
    const double timeoutMs = std::atof(argv[2]);

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "window_watch: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "window_watch: no DAMAGE extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = NowMs();
    pid_t child = 0;
    if (posix_spawn(&child, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::perror("window_watch: spawn");
        return 1;
    }

    // The program's candidate top-level windows, and when each first drew.
    std::map<Window, double> watched;
    Window found = None;
    double mapped = -1, drawn = -1;
    const int fd = ConnectionNumber(dpy);
    auto check = [&](Window w) {
        if (mapped < 0 && watched.count(w) && Viewable(dpy, w) && Title(dpy, w) == wanted) {
            mapped = NowMs();
            found = w;
        }
    };
    // A window drawn before it was seen to be viewable counts from when it drew.
    auto done = [&] {
        if (found != None && watched[found] > 0) drawn = watched[found];
        return drawn >= 0;
    };
    while (!done()) {
        while (!done() && XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == damageEvent + XDamageNotify) {
                const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&ev);
                auto it = watched.find(d->drawable);
                if (it != watched.end() && it->second == 0) it->second = NowMs();
                XDamageSubtract(dpy, d->damage, None, None);
                continue;
            }
            switch (ev.type) {
            case CreateNotify:
                if (ev.xcreatewindow.parent == root && !ev.xcreatewindow.override_redirect) {
                    const Window w = ev.xcreatewindow.window;
                    watched[w] = 0;
                    XSelectInput(dpy, w, StructureNotifyMask);
                    XDamageCreate(dpy, w, XDamageReportNonEmpty);
                    check(w);   // in case it was mapped before we listened
                }
                break;
            case ReparentNotify:
                // The window manager's frame: its mapping makes the client viewable.
                if (watched.count(ev.xreparent.window)) {
                    XSelectInput(dpy, ev.xreparent.parent,
                                 SubstructureNotifyMask | StructureNotifyMask);
                    check(ev.xreparent.window);
                }
                break;
            case MapNotify:
                check(ev.xmap.window);
                for (const auto& [w, first] : watched) check(w);   // a frame was mapped around one
                break;
            default: break;
            }
        }
        if (done()) break;
        const double left = timeoutMs - (NowMs() - start);
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, static_cast<int>(left) + 1);
    }

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(dpy);
    if (drawn < 0) {
        std::fprintf(stderr, "window_watch: no window drawn \"%s\" within %.0f ms\n",
                     wanted.c_str(), timeoutMs);
        return 1;
    }
    std::printf("%.1f %.1f\n", mapped - start, drawn - start);
    return 0;
}
