// The yardstick for the start-up time: a bare Qt program that shows one dialog
// with one Japanese label, and nothing else.
#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare Dialog"));
    QLabel label(QStringLiteral("パスワードを入力して下さい。"), &dialog);
    label.move(16, 16);
    dialog.resize(344, 72);
    dialog.show();
    return app.exec();
}
