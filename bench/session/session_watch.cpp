// Runs the program through one session as a user does and times what the user
// waits for, from outside the program, through the X server:
//
//   1. start the program (in DIR, beside its List.dat) until its login window
//      is viewable, and until it has drawn itself (its first paint);
//   2. type the password and press Enter: from the Enter until the main window
//      is viewable, has drawn itself, and answers again (a _NET_WM_PING sent
//      after its first drawing comes back);
//   3. with "copy": select the first row and click Copy, and wait until the
//      program owns the clipboard;
//   4. click 終了: from the click until the main window has left the screen,
//      until List.dat has been renamed into place (the save is done), and until
//      the process has ended.
//
// Its own cost is a few round trips to the server per step: windows, their
// mapping, drawing (DAMAGE), the renamed file (inotify) and the ended process
// (a pidfd) are all waited for as events, never polled.
//
//   session_watch session DIR PASSWORD TIMEOUT_MS [copy]
// Prints one line of figures, milliseconds but the last two:
//   start→login-mapped  start→login-drawn  enter→mapped  enter→drawn  enter→answers
//   click→window-gone  click→renamed  click→ended  peak-RSS-KiB  clipboard-kept
// clipboard-kept is 1 when, after the end, the clipboard still holds what the
// program had put there (a clipboard keeper took it over), else 0.
//
//   session_watch bare PROGRAM TIMEOUT_MS
// For the floors: starts PROGRAM (a bare dialog titled "Bare Dialog" that ends
// on a click), and prints
//   start→mapped  start→drawn  click→ended
//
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

#include <algorithm>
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
    Watch(const char* dir, double timeoutMs) : dir_(dir ? dir : ""), timeoutMs_(timeoutMs) {
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_) Fail("cannot open the display");
        XSetErrorHandler(IgnoreErrors);
        int error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(dpy_, &damageEvent_, &error)) Fail("no DAMAGE extension");
        if (!XTestQueryExtension(dpy_, &error, &error, &major, &minor)) Fail("no XTEST extension");
        root_ = DefaultRootWindow(dpy_);
        protocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
        ping_ = XInternAtom(dpy_, "_NET_WM_PING", False);
        clipboard_ = XInternAtom(dpy_, "CLIPBOARD", False);
        utf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
        // A window of our own to receive the clipboard's text.
        self_ = XCreateSimpleWindow(dpy_, root_, 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(dpy_, self_, PropertyChangeMask);
        // New windows, and the answers to pings (sent to the root window).
        XSelectInput(dpy_, root_, SubstructureNotifyMask | StructureNotifyMask);
        XSync(dpy_, False);

        if (dir) {
            inotify_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
            if (inotify_ < 0 || inotify_add_watch(inotify_, dir, IN_MOVED_TO | IN_CREATE) < 0)
                Fail("cannot watch the program's folder");
        }
    }

    ~Watch() {
        if (child_ > 0 && !ended_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        XCloseDisplay(dpy_);
    }

    void spawn(const std::string& program, const char* argument = nullptr) {
        char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};
        if (!dir_.empty() && chdir(dir_.c_str()) != 0) Fail("cannot enter the program's folder");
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
    // that counts, so this is a drawing on the screen); returns when the first
    // drawing was seen.
    double drawn(Window w) {
        until([&] { return windows_[w].drawnAt > 0; }, "drawing");
        return windows_[w].drawnAt;
    }

    // From now on, notes when the window leaves the screen (unmapped or destroyed).
    void watchGone(Window w) { windows_[w].goneAt = 0; }
    double gone(Window w) {
        until([&] { return windows_[w].goneAt > 0; }, "window gone");
        return windows_[w].goneAt;
    }

    // The clipboard's owner, None when nobody holds it.
    Window clipboardOwner() { return XGetSelectionOwner(dpy_, clipboard_); }
    void owned(Window previous) {
        until([&] { return clipboardOwner() != None && clipboardOwner() != previous; },
              "the program owning the clipboard");
    }
    // The clipboard's text, as a program pasting it gets it; empty when nobody
    // holds it or it cannot be had.
    std::string clipboardText() {
        if (clipboardOwner() == None) return std::string();
        const Atom property = XInternAtom(dpy_, "SESSION_WATCH_CLIP", False);
        XDeleteProperty(dpy_, self_, property);
        XConvertSelection(dpy_, clipboard_, utf8_, property, self_, CurrentTime);
        XFlush(dpy_);
        selectionAnswered_ = false;
        until([&] { return selectionAnswered_; }, "the clipboard's text");
        return Property(self_, "SESSION_WATCH_CLIP", utf8_);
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
        double drawnAt = 0;   // the first drawing
        double goneAt = -1;   // unmapped or destroyed, once watched for (0)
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
            pollfd fds[3];
            nfds_t n = 0;
            fds[n++] = {ConnectionNumber(dpy_), POLLIN, 0};
            if (pidfd_ >= 0 && !ended_) fds[n++] = {pidfd_, POLLIN, 0};
            if (inotify_ >= 0) fds[n++] = {inotify_, POLLIN, 0};
            // The focus and the clipboard's owner are states, not events: look
            // again now and then.
            poll(fds, n, std::min(int(left) + 1, 5));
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
                if (it->second.drawnAt == 0) it->second.drawnAt = NowMs();
            }
            return;
        }
        switch (ev.type) {
        case CreateNotify:
            if (ev.xcreatewindow.parent == root_ && !ev.xcreatewindow.override_redirect) {
                const Window w = ev.xcreatewindow.window;
                windows_[w].damage = XDamageCreate(dpy_, w, XDamageReportNonEmpty);
                XSelectInput(dpy_, w, StructureNotifyMask);   // its unmapping
            }
            break;
        case UnmapNotify:
        case DestroyNotify: {
            // Both reach us from the window itself and, after the window
            // manager framed it, from the root's substructure too.
            const Window w = ev.type == UnmapNotify ? ev.xunmap.window : ev.xdestroywindow.window;
            auto it = windows_.find(w);
            if (it != windows_.end() && it->second.goneAt == 0) it->second.goneAt = NowMs();
            break;
        }
        case SelectionNotify:
            if (ev.xselection.requestor == self_) selectionAnswered_ = true;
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
        if (inotify_ < 0) return;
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
    Atom protocols_ = None, ping_ = None, clipboard_ = None, utf8_ = None;
    Window self_ = None;
    bool selectionAnswered_ = false;
    long pingSerial_ = 0, pongSerial_ = 0;
    std::map<Window, WindowState> windows_;
    int inotify_ = -1;
    int pidfd_ = -1;
    pid_t child_ = -1;
    double renamed_ = 0;
    double ended_ = 0;
};

}   // namespace

namespace {

int Session(const char* dir, const char* password, double timeoutMs, bool copy) {
    Watch watch(dir, timeoutMs);

    const double start = NowMs();
    watch.spawn(std::string(dir) + "/vandorel");
    const Window login = watch.viewable(kLoginTitle, "_NET_WM_WINDOW_TYPE_DIALOG");
    const double loginMapped = NowMs();
    const double loginDrawn = watch.drawn(login);
    watch.focused(login);
    watch.type(password);
    watch.ping(login);
    usleep(50 * 1000);   // the typed characters handled before the Enter

    const double enter = watch.enter();
    const Window main = watch.viewable(kMainTitle, "_NET_WM_WINDOW_TYPE_NORMAL");
    const double mapped = NowMs();
    const double drawn = watch.drawn(main);
    watch.ping(main);
    const double answers = NowMs();
    usleep(100 * 1000);   // settled, as a user's click comes later

    // The controls, below the menu bar (the client height less 200).
    const int menuBar = watch.height(main) - 200;
    std::string copied;
    if (copy) {
        const Window before = watch.clipboardOwner();
        watch.click(main, 60, menuBar + 32);     // the first row
        watch.click(main, 260, menuBar + 148);   // Copy
        watch.owned(before);
        copied = watch.clipboardText();
        usleep(100 * 1000);
    }

    // 終了, at (260, 180).
    watch.forgetRename();
    watch.watchGone(main);
    const double click = watch.click(main, 260, menuBar + 180);
    const double gone = watch.gone(main);
    const double renamed = watch.renamed();
    const double ended = watch.ended();
    const long rss = watch.peakRssKiB();
    const bool kept = copy && !copied.empty() && watch.clipboardText() == copied;

    std::printf("%.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %ld %d\n", loginMapped - start,
                loginDrawn - start, mapped - enter, drawn - enter, answers - enter, gone - click,
                renamed - click, ended - click, rss, kept ? 1 : 0);
    return 0;
}

int Bare(const char* program, double timeoutMs) {
    Watch watch(nullptr, timeoutMs);
    const double start = NowMs();
    watch.spawn(program, "--end-on-click");
    const Window dialog = watch.viewable("Bare Dialog", "_NET_WM_WINDOW_TYPE_DIALOG");
    const double mapped = NowMs();
    const double drawn = watch.drawn(dialog);
    watch.focused(dialog);
    watch.ping(dialog);
    usleep(100 * 1000);
    const double click = watch.click(dialog, 300, 60);
    const double ended = watch.ended();
    watch.peakRssKiB();
    std::printf("%.1f %.1f %.1f\n", mapped - start, drawn - start, ended - click);
    return 0;
}

}   // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "session" && (argc == 5 || (argc == 6 && std::strcmp(argv[5], "copy") == 0)))
        return Session(argv[2], argv[3], std::atof(argv[4]), argc == 6);
    if (mode == "bare" && argc == 4) return Bare(argv[2], std::atof(argv[3]));
    std::fprintf(stderr,
                 "usage: %s session DIR PASSWORD TIMEOUT_MS [copy]\n"
                 "       %s bare PROGRAM TIMEOUT_MS\n",
                 argv[0], argv[0]);
    return 1;
}
