// A small clipboard keeper, as desktops run one, for the end-to-end tests and
// the session benchmark: it owns CLIPBOARD_MANAGER,
// and when a program that holds the clipboard is about to end and asks it to
// (SAVE_TARGETS), it takes the clipboard's text over and serves it from then
// on, so that it can still be pasted after that program is gone.
//
//   clipboard_keeper
// Takes CLIPBOARD_MANAGER, then goes on in the background and prints its
// process id; end it with a signal. Exit status 1 when the selection cannot
// be had.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

class Keeper {
public:
    explicit Keeper(Display* dpy) : dpy_(dpy) {
        const Window root = DefaultRootWindow(dpy_);
        self_ = XCreateSimpleWindow(dpy_, root, 0, 0, 1, 1, 0, 0, 0);
        manager_ = Intern("CLIPBOARD_MANAGER");
        saveTargets_ = Intern("SAVE_TARGETS");
        clipboard_ = Intern("CLIPBOARD");
        targets_ = Intern("TARGETS");
        utf8_ = Intern("UTF8_STRING");
        data_ = Intern("KEEPER_DATA");
    }

    bool claim() {
        XSetSelectionOwner(dpy_, manager_, self_, CurrentTime);
        XSync(dpy_, False);
        return XGetSelectionOwner(dpy_, manager_) == self_;
    }

    [[noreturn]] void serve() {
        for (;;) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            if (ev.type == SelectionRequest) answer(ev.xselectionrequest);
            else if (ev.type == SelectionClear && ev.xselectionclear.selection == clipboard_)
                held_ = false;
        }
    }

private:
    Atom Intern(const char* name) { return XInternAtom(dpy_, name, False); }

    void answer(const XSelectionRequestEvent& request) {
        Atom property = None;   // None: refused
        if (request.selection == manager_ && request.target == saveTargets_) {
            if (takeOver(request.time)) property = request.property;
        } else if (request.selection == clipboard_ && held_) {
            if (request.target == targets_) {
                const Atom offered[] = {targets_, utf8_};
                XChangeProperty(dpy_, request.requestor, request.property, XA_ATOM, 32,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(offered),
                                2);
                property = request.property;
            } else if (request.target == utf8_) {
                XChangeProperty(dpy_, request.requestor, request.property, utf8_, 8,
                                PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text_.data()),
                                int(text_.size()));
                property = request.property;
            }
        }
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property = property;
        reply.xselection.time = request.time;
        XSendEvent(dpy_, request.requestor, False, NoEventMask, &reply);
        XFlush(dpy_);
    }

    // Fetches the clipboard's text from its owner, then owns the clipboard.
    bool takeOver(Time time) {
        XDeleteProperty(dpy_, self_, data_);
        XConvertSelection(dpy_, clipboard_, utf8_, data_, self_, time);
        XFlush(dpy_);
        XEvent ev;
        // The owner answers while it waits for us; nothing else is asked of us meanwhile.
        do XNextEvent(dpy_, &ev);
        while (ev.type != SelectionNotify || ev.xselection.requestor != self_);
        if (ev.xselection.property == None) return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* bytes = nullptr;
        if (XGetWindowProperty(dpy_, self_, data_, 0, 1 << 20, True, AnyPropertyType, &type,
                               &format, &count, &after, &bytes) != Success ||
            !bytes)
            return false;
        text_.assign(reinterpret_cast<char*>(bytes), count);
        XFree(bytes);
        XSetSelectionOwner(dpy_, clipboard_, self_, time);
        held_ = XGetSelectionOwner(dpy_, clipboard_) == self_;
        return held_;
    }

    Display* dpy_;
    Window self_ = None;
    Atom manager_ = None, saveTargets_ = None, clipboard_ = None, targets_ = None, utf8_ = None,
         data_ = None;
    std::string text_;
    bool held_ = false;
};

}   // namespace

int main() {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "clipboard_keeper: cannot open the display\n");
        return 1;
    }
    Keeper keeper(dpy);
    if (!keeper.claim()) {
        std::fprintf(stderr, "clipboard_keeper: CLIPBOARD_MANAGER is taken\n");
        return 1;
    }
    // Ready: the caller goes on once it has read the process id.
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child > 0) {
        std::printf("%d\n", int(child));
        std::fflush(stdout);
        _exit(0);
    }
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    keeper.serve();
}
