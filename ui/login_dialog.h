// The login dialog: asks for the login password at start-up, and for a new one
// when the user changes it. Every opening starts with an empty field.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "widgets/dialog_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class LoginDialog : public widgets::DialogWindow {
    Q_OBJECT
public:
    // How the user left the dialog.
    enum class Closed { Ok, Cancel, CloseBox };
    struct Answer {
        Closed how = Closed::CloseBox;
        QString password;   // with Ok: the text exactly as typed, never empty
    };

    // Login mode, at start-up, before the main window exists: the welcome text
    // and the key file's state in the first line. whileWaiting, when given, runs
    // once the dialog is on the screen and drawn, while the user types.
    static Answer askPassword(const QString& welcome,
                              const std::function<void()>& whileWaiting = {});
    // Change-password mode, over the main window: the new password, or nothing
    // when the user cancelled or closed the dialog.
    static std::optional<QString> askNewPassword(QWidget* parent);

protected:
    bool event(QEvent* event) override;

private:
    explicit LoginDialog(QWidget* parent);
    Answer run();
    void confirm();

    QLabel* welcomeLabel_ = nullptr;
    QLabel* promptLabel_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    Closed closed_ = Closed::CloseBox;
    QString password_;
    std::function<void()> whileWaiting_;   // run after the first drawing, then dropped
};
