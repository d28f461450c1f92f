// Vandorel: a personal list of accounts behind one login password.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>

#include "app/command_line.h"
#include "app/environment.h"
#include "app/session.h"
#include "widgets/look.h"

namespace {

// A crash must not leave the login password and the IDs in a core file: no core
// dumps, and no other process of the user may read this one's memory.
void KeepSecretsOutOfCoreDumps() {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

// A write beyond the file-size limit then fails (EFBIG) like a full disk does: the
// save reports it and the window stays, instead of the signal ending the program.
void FileSizeLimitFailsTheWrite() { std::signal(SIGXFSZ, SIG_IGN); }

// Once a saving exit has written the key file, or the main window has closed,
// what is left (the windows, the entries, the fonts, the connection to the
// window system) the system takes back at once when the process ends: tearing
// it down piece by piece only makes the user wait, the longer the list. Two
// things must not be skipped: the lock is given up, and when the clipboard
// holds the program's text, the full tear-down hands it over to the desktop's
// clipboard keeper, so that it can still be pasted after the program ended.
// The sanitizer build always tears down, so its leak check keeps its meaning.
bool MayEndAtOnce() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return !QGuiApplication::clipboard()->ownsClipboard();
#endif
}

// Ends the process there and then. The X server is let go of first: it takes
// the windows off the screen as soon as the connection is cut, and does its own
// clean-up meanwhile, instead of only once the system has taken back the
// process's memory (most of the time the end takes). The socket is shut down,
// not closed: Qt's X reader thread still waits on it and just sees it end.
[[noreturn]] void EndAtOnce(Session& session, int status) {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        ::shutdown(xcb_get_file_descriptor(x11->connection()), SHUT_RDWR);
    session.releaseInstance();
    std::fflush(nullptr);
    _exit(status);
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The command line's own answers and a start without a display end here,
// before the window system is asked for anything. -1: go on.
int AnswerBeforeStart(int argc, char** argv) {
    const command_line::Parsed parsed = command_line::Parse(command_line::Arguments(argc, argv));
    switch (parsed.request) {
    case command_line::Request::Help: Print(stdout, command_line::Usage()); return 0;
    case command_line::Request::Version: Print(stdout, command_line::VersionLine()); return 0;
    case command_line::Request::Refuse:
        Print(stderr, command_line::RefusedLine(parsed.refused));
        return command_line::kRefusedStatus;
    case command_line::Request::Run: break;
    }
    const QString problem = environment::PrepareDisplay(parsed.platform, parsed.display);
    if (!problem.isEmpty()) {
        Print(stderr, problem);
        return 1;
    }
    return -1;
}

}   // namespace

int main(int argc, char** argv) {
    KeepSecretsOutOfCoreDumps();
    FileSizeLimitFailsTheWrite();
    if (const int status = AnswerBeforeStart(argc, argv); status >= 0) return status;
    QApplication app(argc, argv);
    widgets::ApplyLook(app);
    Print(stderr, environment::MissingFontWarning());
    Session session(QCoreApplication::applicationFilePath());
    // A saving exit ends as soon as the key file is on disk: closing the window
    // and going back through the event loop first would only make the user wait.
    session.setAfterSave([&session] {
        if (MayEndAtOnce()) EndAtOnce(session, 0);
    });
    if (session.start() != Session::Outcome::Opened) return 0;
    const int code = app.exec();
    if (MayEndAtOnce()) EndAtOnce(session, code);
    return code;
}
