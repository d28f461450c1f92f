// Vandorel: a personal list of accounts behind one login password.
#include <QApplication>

#include "app/session.h"
#include "widgets/look.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    widgets::ApplyLook(app);
    Session session(QCoreApplication::applicationFilePath());
    if (session.start() != Session::Start::Opened) return 0;
    return app.exec();
}
