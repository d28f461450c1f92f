// Vandorel: a personal list of accounts behind one login password.
#include <QApplication>

#include "main_window/form1.h"
#include "platform/look.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::ApplyLook(app);
    Form1 form1(QCoreApplication::applicationFilePath());
    if (!form1.Form_Load()) return 0;
    return app.exec();
}
