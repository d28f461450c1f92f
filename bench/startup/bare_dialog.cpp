// The yardstick for the start-up time: a bare program of the toolkit that shows one dialog
// with one Japanese label, and nothing else.
//
// With --end-on-click, a click on the dialog ends the process at once
// (_exit): the yardstick for how long any program of the toolkit here takes to be gone
// once it has decided to end.
#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <cstring>

namespace {

class Dialog : public QDialog {
public:
    explicit Dialog(bool endOnClick) : endOnClick_(endOnClick) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (endOnClick_) _exit(0);
        QDialog::mouseReleaseEvent(event);
    }

private:
    bool endOnClick_;
};

}   // namespace

int main(int argc, char** argv) {
    const bool endOnClick = argc > 1 && std::strcmp(argv[1], "--end-on-click") == 0;
    QApplication app(argc, argv);
    Dialog dialog(endOnClick);
    dialog.setWindowTitle(QStringLiteral("Bare Dialog"));
    QLabel label(QStringLiteral("パスワードを入力して下さい。"), &dialog);
    label.move(16, 16);
    dialog.resize(344, 72);
    dialog.show();
    return app.exec();
}
