#include "ui/login_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <limits>
#include <utility>

#include "core/password_check.h"
#include "core/twips.h"
#include "platform/windowing/frame.h"
#include "platform/windowing/placement.h"
#include "resources/texts.h"
#include "widgets/ascii_line_edit.h"
#include "widgets/message_box.h"
#include "widgets/named.h"

LoginDialog::Answer LoginDialog::askPassword(const QString& welcome,
                                             const std::function<void()>& whileWaiting) {
    LoginDialog dialog(nullptr);   // the only window at start-up
    dialog.welcomeLabel_->setText(welcome);
    dialog.whileWaiting_ = whileWaiting;
    return dialog.run();
}

bool LoginDialog::event(QEvent* event) {
    const bool handled = widgets::DialogWindow::event(event);
    // Once the first drawing is done: the next turn of the event loop.
    if (event->type() == QEvent::Paint && whileWaiting_)
        QTimer::singleShot(0, this, std::exchange(whileWaiting_, nullptr));
    return handled;
}

std::optional<QString> LoginDialog::askNewPassword(QWidget* parent) {
    // It belongs to the main window, so it stays above it even when that is topmost.
    LoginDialog dialog(parent);
    dialog.setWindowTitle(text::ChangeCaption);
    dialog.welcomeLabel_->setText(text::ChangeLabel);
    dialog.promptLabel_->setText(text::ChangePrompt);
    const Answer answer = dialog.run();
    if (answer.how != Closed::Ok) return std::nullopt;
    return answer.password;
}

LoginDialog::LoginDialog(QWidget* parent)
    : widgets::DialogWindow(parent, widgets::DialogWindow::Border::FixedDialog, false) {
    setObjectName(QStringLiteral("loginDialog"));
    setWindowTitle(text::LoginCaption);
    hideFromTaskbar();
    setClientSize(twips::Size(5160, 1080));
    // Answered while the controls are made, so that it opens centred by its
    // real frame, where it then stays.
    platform::frame::AskFrame(this);

    welcomeLabel_ = widgets::MakeLabel(this, "welcomeLabel", QString(),
                                       twips::Rect(240, 120, 4815, 255));
    promptLabel_ = widgets::MakeLabel(this, "promptLabel", text::LoginPrompt,
                                      twips::Rect(240, 360, 2775, 255));

    // Passwords hold "!" to "~" only: the input method stays out of the field.
    passwordEdit_ = widgets::Named(new widgets::AsciiLineEdit(this), "passwordEdit");
    passwordEdit_->setGeometry(twips::Rect(120, 660, 2655, 270));
    passwordEdit_->setEchoMode(QLineEdit::Password);                // each character shows as "*"
    passwordEdit_->setMaxLength(std::numeric_limits<int>::max());   // nothing pasted is cut off
    passwordEdit_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                       Qt::ImhNoPredictiveText | Qt::ImhLatinOnly);

    // Enter presses the focused button, else OK (the default button).
    okButton_ = widgets::MakeButton(this, "okButton", text::Ok, twips::Rect(3000, 600, 975, 375),
                                    widgets::Enter::PressesIt);
    cancelButton_ = widgets::MakeButton(this, "cancelButton", text::Cancel,
                                        twips::Rect(4080, 600, 975, 375),
                                        widgets::Enter::PressesIt);
    setDefaultButton(okButton_);
    setCancelButton(cancelButton_);

    promptLabel_->setBuddy(passwordEdit_);   // a screen reader names the field after it
    widgets::ChainTabOrder({passwordEdit_, okButton_, cancelButton_});
    passwordEdit_->setFocus();

    connect(okButton_, &QPushButton::clicked, this, &LoginDialog::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        closed_ = Closed::Cancel;
        reject();
    });
}

LoginDialog::Answer LoginDialog::run() {
    // The texts of the mode are set by now.
    for (QLabel* label : {welcomeLabel_, promptLabel_}) widgets::WidenToText(label);
    platform::CentreOnScreen(this);
    exec();
    return Answer{closed_, password_};
}

void LoginDialog::confirm() {
    const QString typed = passwordEdit_->text();
    switch (password_check::Check(typed)) {
    case password_check::Problem::Empty: widgets::MessageBox(this, text::NoPassword); return;
    case password_check::Problem::NotStorable:
        widgets::MessageBox(this, text::BadPasswordChars, widgets::Icon::Exclamation);
        return;
    case password_check::Problem::None: break;
    }
    closed_ = Closed::Ok;
    password_ = typed;
    accept();
}
