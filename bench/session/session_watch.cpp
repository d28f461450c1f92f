// Runs the program through one session as a user does and times what the user
// waits for, from outside the program, through the X server:
//
//   1. start the program (in DIR, beside its List.dat) until its login window
//      is viewable;
//   2. type the password and press Enter: from the Enter until the main window
//      is viewable, has drawn itself, and answers again (a _NET_WM_PING sent
//      after its first drawing comes back);
//   3. click 終了: from the click until List.dat has been renamed into place
//      (the save is done), and until the process has ended.
//
// Its own cost is a few round trips to the server per step: windows, their
// mapping, drawing (DAMAGE), the renamed file (inotify) and the ended process
// (a pidfd) are all waited for as events, never polled.
//
//   session_watch DIR PASSWORD TIMEOUT_MS
// Prints one line of figures, milliseconds but the last:
//   start→login  enter→mapped  enter→shown  click→renamed  click→ended  peak-RSS-KiB
// Exit status 0 on success, 1 on a timeout or an error (the program is ended).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

extern char** environ;

namespace {

const char kLoginTitle[] = "Vandorel Login";
const char kMainTitle[] = "Vandorel";
const char kKeyFile[] = "List.dat";

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }   // windows may vanish under us

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "session_watch: %s\n", what);
    std::exit(1);
}

class Watch {
public:
    Watch(const char* dir, double timeoutMs) : dir_(dir), timeoutMs_(timeoutMs) {
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_) Fail("cannot open the display");
        XSetErrorHandler(IgnoreErrors);
        int error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(dpy_, &damageEvent_, &error)) Fail("no DAMAGE extension");
        if (!XTestQueryExtension(dpy_, &error, &error, &major, &minor)) Fail("no XTEST extension");
        root_ = DefaultRootWindow(dpy_);
        protocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
        ping_ = XInternAtom(dpy_, "_NET_WM_PING", False);
        // New windows, and the answers to pings (sent to the root window).
        XSelectInput(dpy_, root_, SubstructureNotifyMask | StructureNotifyMask);
        XSync(dpy_, False);

        inotify_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (inotify_ < 0 || inotify_add_watch(inotify_, dir, IN_MOVED_TO | IN_CREATE) < 0)
            Fail("cannot watch the program's folder");
    }

    ~Watch() {
        if (child_ > 0 && !ended_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        XCloseDisplay(dpy_);
    }

    void spawn() {
        const std::string program = dir_ + "/vandorel";
        char* args[] = {const_cast<char*>(program.c_str()), nullptr};
        if (chdir(dir_.c_str()) != 0) Fail("cannot enter the program's folder");
        if (posix_spawn(&child_, program.c_str(), nullptr, nullptr, args, environ) != 0)
            Fail("cannot start the program");
        pidfd_ = int(syscall(SYS_pidfd_open, child_, 0));
        if (pidfd_ < 0) Fail("pidfd_open");
    }

    // Waits for the top-level window of that title and type to become viewable;
    // returns it.
    Window viewable(const char* title, const char* type) {
        Window found = None;
        auto check = [&] {
            for (auto& [w, state] : windows_)
                if (!found && Viewable(w) && Title(w) == title && Type(w) == type) found = w;
            return found != None;
        };
        until(check, title);
        return found;
    }

    // Waits until the window has drawn itself (an unmapped window draws nothing
    // that counts, so this is a drawing on the screen).
    void drawn(Window w) {
        until([&] { return windows_[w].drawn; }, "drawing");
    }

    // Sends _NET_WM_PING and waits for the answer: the program has come back to
    // its event loop since.
    void ping(Window w) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = protocols_;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(ping_);
        ev.xclient.data.l[1] = ++pingSerial_;
        ev.xclient.data.l[2] = long(w);
        XSendEvent(dpy_, w, False, NoEventMask, &ev);
        XFlush(dpy_);
        until([&] { return pongSerial_ == pingSerial_; }, "answer to a ping");
    }

    // Waits until the window has the input focus (the window manager gives it).
    void focused(Window w) {
        until(
            [&] {
                Window focus = None;
                int revert = 0;
                XGetInputFocus(dpy_, &focus, &revert);
                return focus == w;
            },
            "focus", 5);
    }

    void type(const char* text) {
        for (const char* c = text; *c; ++c) {
            const char name[2] = {*c, 0};
            const KeyCode code = XKeysymToKeycode(dpy_, XStringToKeysym(name));
            if (!code) Fail("a password character has no key");
            XTestFakeKeyEvent(dpy_, code, True, 0);
            XTestFakeKeyEvent(dpy_, code, False, 0);
        }
        XSync(dpy_, False);
    }

    // Presses and releases Enter; returns when the release was sent.
    double enter() {
        const KeyCode code = XKeysymToKeycode(dpy_, XK_Return);
        XTestFakeKeyEvent(dpy_, code, True, 0);
        XFlush(dpy_);
        const double at = NowMs();
        XTestFakeKeyEvent(dpy_, code, False, 0);
        XFlush(dpy_);
        return at;
    }

    // Clicks at client coordinates of the window; returns when the press was sent.
    double click(Window w, int x, int y) {
        Window child = None;
        int rx = 0, ry = 0;
        XTranslateCoordinates(dpy_, w, root_, x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(dpy_, -1, rx, ry, 0);
        XSync(dpy_, False);
        XTestFakeButtonEvent(dpy_, 1, True, 0);
        XFlush(dpy_);
        const double at = NowMs();
        XTestFakeButtonEvent(dpy_, 1, False, 0);
        XFlush(dpy_);
        return at;
    }

    int height(Window w) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(dpy_, w, &attributes);
        return attributes.height;
    }

    double renamed() {
        until([&] { return renamed_ > 0; }, "the key file renamed");
        return renamed_;
    }
    double ended() {
        until([&] { return ended_ > 0; }, "the program's end");
        return ended_;
    }
    long peakRssKiB() {
        rusage usage{};
        int status = 0;
        if (wait4(child_, &status, 0, &usage) != child_) Fail("wait4");
        child_ = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("the program did not end cleanly");
        return usage.ru_maxrss;
    }
    void forgetRename() { renamed_ = 0; }

private:
    struct WindowState {
        Damage damage = None;
        bool drawn = false;
    };

    bool Viewable(Window w) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(dpy_, w, &attributes) && attributes.map_state == IsViewable;
    }

    std::string Property(Window w, const char* name, Atom type) {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string value;
        if (XGetWindowProperty(dpy_, w, XInternAtom(dpy_, name, False), 0, 1024, False, type,
                               &actual, &format, &count, &after, &data) == Success &&
            data) {
            if (format == 8) {
                value.assign(reinterpret_cast<char*>(data), count);
            } else if (format == 32 && count > 0) {
                char* atomName = XGetAtomName(dpy_, Atom(reinterpret_cast<long*>(data)[0]));
                if (atomName) {
                    value = atomName;
                    XFree(atomName);
                }
            }
            XFree(data);
        }
        return value;
    }
    std::string Title(Window w) {
        return Property(w, "_NET_WM_NAME", XInternAtom(dpy_, "UTF8_STRING", False));
    }
    std::string Type(Window w) { return Property(w, "_NET_WM_WINDOW_TYPE", XA_ATOM); }

    // Handles every event there is, then waits for more, until done() holds.
    void until(const std::function<bool()>& done, const char* what, double scale = 1) {
        const double deadline = NowMs() + timeoutMs_ * scale;
        for (;;) {
            while (XPending(dpy_)) handle();
            readInotify();
            readPidfd();
            if (done()) return;
            const double left = deadline - NowMs();
            if (left <= 0) {
                std::fprintf(stderr, "session_watch: no %s within %.0f ms\n", what,
                             timeoutMs_ * scale);
                std::exit(1);
            }
            pollfd fds[3] = {{ConnectionNumber(dpy_), POLLIN, 0},
                             {inotify_, POLLIN, 0},
                             {pidfd_, POLLIN, 0}};
            // The focus is a state, not an event: look again now and then.
            poll(fds, pidfd_ >= 0 ? 3 : 2, std::min(int(left) + 1, 5));
        }
    }

    void handle() {
        XEvent ev;
        XNextEvent(dpy_, &ev);
        if (ev.type == damageEvent_ + XDamageNotify) {
            const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&ev);
            auto it = windows_.find(d->drawable);
            if (it != windows_.end()) {
                XDamageSubtract(dpy_, it->second.damage, None, None);
                it->second.drawn = true;
            }
            return;
        }
        switch (ev.type) {
        case CreateNotify:
            if (ev.xcreatewindow.parent == root_ && !ev.xcreatewindow.override_redirect) {
                windows_[ev.xcreatewindow.window].damage = XDamageCreate(dpy_,
                                                                         ev.xcreatewindow.window,
                                                                         XDamageReportNonEmpty);
            }
            break;
        case ClientMessage:
            if (ev.xclient.message_type == protocols_ && Atom(ev.xclient.data.l[0]) == ping_ &&
                ev.xclient.window == root_)
                pongSerial_ = ev.xclient.data.l[1];
            break;
        default: break;
        }
    }

    void readInotify() {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = read(inotify_, buffer, sizeof buffer);
            if (n <= 0) return;
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<inotify_event*>(p);
                if (e->len && std::strcmp(e->name, kKeyFile) == 0 && !renamed_) renamed_ = NowMs();
                p += sizeof(inotify_event) + e->len;
            }
        }
    }

    void readPidfd() {
        if (pidfd_ < 0 || ended_) return;
        pollfd p{pidfd_, POLLIN, 0};
        if (poll(&p, 1, 0) == 1) ended_ = NowMs();
    }

    std::string dir_;
    double timeoutMs_;
    Display* dpy_ = nullptr;
    Window root_ = None;
    int damageEvent_ = 0;
    Atom protocols_ = None, ping_ = None;
    long pingSerial_ = 0, pongSerial_ = 0;
    std::map<Window, WindowState> windows_;
    int inotify_ = -1;
    int pidfd_ = -1;
    pid_t child_ = -1;
    double renamed_ = 0;
    double ended_ = 0;
};

}   // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DIR PASSWORD TIMEOUT_MS\n", argv[0]);
        return 1;
    }
    Watch watch(argv[1], std::atof(argv[3]));

    const double start = NowMs();
    watch.spawn();
    const Window login = watch.viewable(kLoginTitle, "_NET_WM_WINDOW_TYPE_DIALOG");
    const double loginShown = NowMs();
    watch.focused(login);
    watch.type(argv[2]);
    watch.ping(login);
    usleep(50 * 1000);   // the typed characters handled before the Enter

    const double enter = watch.enter();
    const Window main = watch.viewable(kMainTitle, "_NET_WM_WINDOW_TYPE_NORMAL");
    const double mapped = NowMs();
    watch.drawn(main);
    watch.ping(main);
    const double shown = NowMs();
    usleep(100 * 1000);   // settled, as a user's click comes later

    // 終了: below the menu bar (the client height less 200), at (260, 180).
    watch.forgetRename();
    const double click = watch.click(main, 260, watch.height(main) - 200 + 180);
    const double renamed = watch.renamed();
    const double ended = watch.ended();
    const long rss = watch.peakRssKiB();

    std::printf("%.1f %.1f %.1f %.1f %.1f %ld\n", loginShown - start, mapped - enter, shown - enter,
                renamed - click, ended - click, rss);
    return 0;
}
