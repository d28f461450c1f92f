// The login dialog: asks for the login password at start-up, and for a new one
// when the user changes it. Its only result is Form1::PASS.
#pragma once

#include <QString>

class Form1;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform { class FormWindow; }

class Form4 {
public:
    explicit Form4(Form1& form1);
    ~Form4();
    Form4(const Form4&) = delete;
    Form4& operator=(const Form4&) = delete;

    // Creates the window with its design texts and an empty field, if it is not there.
    void Load();
    // Shows the window modally; returns once it has closed and been unloaded.
    void Show();

    // The window and its controls, while loaded (null otherwise).
    platform::FormWindow* window = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void Command1_Click();
    void Command2_Click();
    void Unload();

    Form1& form1_;
};
