// The about box: the program's name, version and credits.
#pragma once

class Form1;
class QLabel;
class QPushButton;
namespace platform { class FormWindow; }

class Form3 {
public:
    explicit Form3(Form1& form1);
    ~Form3();
    Form3(const Form3&) = delete;
    Form3& operator=(const Form3&) = delete;

    // Creates the window and runs its load handler, if it is not there.
    void Load();
    // Shows the window modally; returns once it has closed and been unloaded.
    void Show();

    platform::FormWindow* window = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void Form_Load();
    void Form_GotFocus();
    void Command1_Click();
    void Unload();

    Form1& form1_;
};
