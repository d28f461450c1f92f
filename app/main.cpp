// Vandorel: a personal list of accounts behind one login password.
#include <QApplication>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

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

}  // namespace

int main(int argc, char** argv) {
    KeepSecretsOutOfCoreDumps();
    FileSizeLimitFailsTheWrite();
    QApplication app(argc, argv);
    widgets::ApplyLook(app);
    Session session(QCoreApplication::applicationFilePath());
    if (session.start() != Session::Start::Opened) return 0;
    return app.exec();
}
