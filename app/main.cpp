// Vandorel: a personal list of accounts behind one login password.
#include <QApplication>

#include "app/command_line.h"
#include "app/environment.h"
#include "app/session.h"
#include "platform/os/console.h"
#include "platform/os/process.h"
#include "platform/windowing/display.h"
#include "platform/windowing/font_configuration.h"
#include "widgets/look.h"

namespace {

// Once the main window has closed (a saving exit has written the key file by
// then), what is left (the windows, the entries, the fonts, the connection to the
// window system) the system takes back at once when the process ends: tearing
// it down piece by piece only makes the user wait, the longer the list. Two
// things must not be skipped: the lock is given up, and when the clipboard
// holds the program's text and a clipboard keeper runs, the full tear-down
// hands the text over to it, so that it can still be pasted after the program
// ended. With no keeper there is no one to hand it to: the text goes with the
// program either way, and the end need not wait.
// The sanitizer build always tears down, so its leak check keeps its meaning.
bool MayEndAtOnce(const Session& session) {
#if defined(__SANITIZE_ADDRESS__)
    Q_UNUSED(session);
    return false;
#else
    return !session.clipboardNeedsTearDown();
#endif
}

// Ends the process there and then, the window system let go of first: the
// windows leave the screen at once.
[[noreturn]] void EndAtOnce(Session& session, int status) {
    platform::display::LetGoNow();
    session.releaseInstance();
    platform::process::EndNow(status);
}

using platform::console::Print;
using platform::console::Stream;

// --help and --version: the answer printed, or a failure to print it said
// where it can be (a full disk, a closed pipe), as for any command's output.
int Answer(const QString& text) {
    if (Print(Stream::Output, text)) return 0;
    Print(Stream::Error, command_line::NotWrittenLine());
    return command_line::kNotWrittenStatus;
}

// The command line's own answers and a start without a display end here,
// before the window system is asked for anything. -1: go on.
int AnswerBeforeStart(int argc, char** argv) {
    const command_line::Parsed parsed = command_line::Parse(command_line::Arguments(argc, argv));
    switch (parsed.request) {
    case command_line::Request::Help: return Answer(command_line::Usage());
    case command_line::Request::Version: return Answer(command_line::VersionLine());
    case command_line::Request::Refuse:
        Print(Stream::Error, command_line::RefusedLine(parsed.refused));
        return command_line::kRefusedStatus;
    case command_line::Request::Run: break;
    }
    const QString problem = environment::PrepareDisplay(parsed.platform, parsed.display);
    if (!problem.isEmpty()) {
        Print(Stream::Error, problem);
        return 1;
    }
    return -1;
}

}   // namespace

int main(int argc, char** argv) {
    platform::process::KeepSecretsOutOfCrashDumps();
    platform::process::FileSizeLimitFailsTheWrite();
    if (const int status = AnswerBeforeStart(argc, argv); status >= 0) return status;
    platform::fonts::ConfigurationAhead fonts;
    QApplication app(argc, argv);
    fonts.wait();
    widgets::ApplyLook(app);
    Print(Stream::Error, environment::MissingFontWarning());
    Session session(QCoreApplication::applicationFilePath());
    if (session.startUp() != Session::Outcome::Opened) return 0;
    // Every exit, a saving one too, closes the main window, which ends the loop
    // (a window that has left the screen before it closed counts no more as
    // the last one open).
    QObject::connect(session.mainWindow(), &MainWindow::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    const int code = app.exec();
    if (MayEndAtOnce(session)) EndAtOnce(session, code);
    return code;
}
