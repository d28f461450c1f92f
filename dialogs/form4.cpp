/*
 * Asks for a password in a modal dialog and leaves the outcome in form1_.PASS. Load builds the
 * window and its controls; Show centres it, runs it and destroys it. Command1_Click closes the
 * dialog only with a password that is not empty and that the key file can store, while
 * Command2_Click empties PASS and closes it. The result outlives the window because it is copied
 * out before Unload.
 */
#include "dialogs/form4.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "keyfile/key_file.h"
#include "main_window/form1.h"
#include "platform/form_window.h"
#include "platform/message_box.h"
#include "platform/placement.h"
#include "platform/twips.h"
#include "resources/texts.h"

using platform::TwipsRect;

Form4::Form4(Form1& form1) : form1_(form1) {}

Form4::~Form4() { Unload(); }

void Form4::Load() {
    if (window) return;
    // Before the main window is shown the dialog stands alone; afterwards it
    // belongs to the main window, so it stays above it even when that is topmost.
    QWidget* parent = form1_.isVisible() ? &form1_ : nullptr;
    window = new platform::FormWindow(parent, platform::FormWindow::Border::FixedDialog, false);
    window->setWindowTitle(text::LoginCaption);
    window->SetClientSizeTwips(5160, 1080);

    // Created without text: a caller can fill it between Load and Show, because the Load inside
    // Show then returns at once.
    Label1 = new QLabel(window);
    Label1->setGeometry(TwipsRect(240, 120, 4815, 255));
    Label3 = new QLabel(text::LoginPrompt, window);
    Label3->setGeometry(TwipsRect(240, 360, 2775, 255));

    Text1 = new QLineEdit(window);
    Text1->setGeometry(TwipsRect(120, 660, 2655, 270));
    Text1->setEchoMode(QLineEdit::Password);   // each character shows as "*"
    Text1->setMaxLength(std::numeric_limits<int>::max());   // nothing pasted is cut off
    Text1->setAttribute(Qt::WA_InputMethodEnabled, false);
    Text1->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                               Qt::ImhLatinOnly);

    Command1 = new QPushButton(text::Ok, window);
    Command1->setGeometry(TwipsRect(3000, 600, 975, 375));
    Command2 = new QPushButton(text::Cancel, window);
    Command2->setGeometry(TwipsRect(4080, 600, 975, 375));
    window->SetDefaultButton(Command1);
    window->SetCancelButton(Command2);

    for (QLabel* label : {Label1, Label3}) label->setFocusPolicy(Qt::NoFocus);
    QWidget::setTabOrder(Text1, Command1);
    QWidget::setTabOrder(Command1, Command2);
    Text1->setFocus();

    QObject::connect(Command1, &QPushButton::clicked, window, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, window, [this] { Command2_Click(); });
}

void Form4::Show() {
    Load();
    platform::CentreOnScreen(window);
    window->exec();
    Unload();
}

void Form4::Command1_Click() {
    const QString typed = Text1->text();
    // A refusal returns without accept, so the dialog stays open with the typed text still in the
    // field and PASS unchanged.
    if (typed.isEmpty()) {
        platform::MsgBox(window, text::NoPassword);
        return;
    }
    if (!keyfile::IsStorableSecret(typed)) {
        platform::MsgBox(window, text::BadPasswordChars, platform::Icon::Exclamation);
        return;
    }
    form1_.PASS = typed;
    window->accept();
}

void Form4::Command2_Click() {
    // An accepted password is never empty, so an empty PASS tells a cancel apart. Whatever PASS
    // held before is lost, so a caller that still needs it must keep a copy.
    form1_.PASS = QString();
    window->reject();
}

void Form4::Unload() {
    if (!window) return;
    // Takes the child controls with it; clearing the pointers lets Load build the dialog afresh.
    delete window;
    window = nullptr;
    Label1 = Label3 = nullptr;
    Text1 = nullptr;
    Command1 = Command2 = nullptr;
}
