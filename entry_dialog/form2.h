// The entry dialog: edits one entry (item name and ID) and proposes random IDs.
// The object lives for the whole run; its window exists only while it is open.
#pragma once

#include <QString>
#include <QtGlobal>

class Form1;
class QCheckBox;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace platform { class FormWindow; class UpDown; }

class Form2 {
public:
    explicit Form2(Form1& form1);
    ~Form2();
    Form2(const Form2&) = delete;
    Form2& operator=(const Form2&) = delete;

    // Creates the window with every control at its design value and runs the
    // load handler, if the window is not there.
    void Load();
    // Shows the window modally; returns once it has closed and been unloaded.
    void Show();

    // The window and its controls, while loaded (null otherwise).
    platform::FormWindow* window = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;   // item name
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;   // ID
    QPushButton* Command1 = nullptr;   // 登録
    QPushButton* Command4 = nullptr;   // <<
    QListWidget* List1 = nullptr;      // candidates
    QPushButton* Command3 = nullptr;   // I D 生成
    QPushButton* Command2 = nullptr;   // キャンセル
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QLineEdit* Text3 = nullptr;        // length
    platform::UpDown* UpDown1 = nullptr;
    QLabel* Label3 = nullptr;

private:
    // The generator's settings at the last close.
    struct GeneratorOptions {
        qint16 upper = 1;
        qint16 lower = 1;
        qint16 digits = 1;
        qint16 symbols = 0;
        qint16 length = 8;
    };

    void BuildWindow();
    void Form_Load();
    void Form_Unload();
    void Form_GotFocus();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void List1_DblClick();
    void Text1_GotFocus();
    void Text2_GotFocus();
    void Text3_Change();
    void Text3_GotFocus();
    bool Text3_KeyPress(const QKeyEvent& event);   // true: the key is discarded
    void Unload();

    Form1& form1_;
    GeneratorOptions options_;
};
