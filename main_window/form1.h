// The main window. It owns the run state, through which every window of the
// program talks to the others, and all entries: item names in List1, IDs in IDArray.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/single_instance.h"

class Form2;
class Form3;
class Form4;
class QAction;
class QFrame;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;
namespace platform { class ClickLabel; }

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // executablePath: the program itself; the key file lives beside it.
    explicit Form1(const QString& executablePath);
    ~Form1() override;

    // The start-up: refuses a second copy, asks for the password until it matches
    // the key file, then shows the window. False when the program is to end now.
    bool Form_Load();

    // Run state.
    QString PASS;   // login password in effect
    QString I;      // transfer string (welcome text, current line, returned ID, swap temporary)
    qint16 J = 0;   // current index or counter
    qint16 K = 0;   // 1 when no key file existed at start-up
    qint16 L = 0;   // index being deleted
    qint16 M = 0;   // entry dialog mode (1 add, 2 change), or the item count
    qint16 N = 0;   // always on top: 1 on, 0 off
    qint16 T = 0;   // which dialog Winpos2 raises: 2 entry dialog, else the about box
    qint16 W = 0;   // 1 once the entry dialog has closed in this run
    qint16 X = 0;   // entry dialog left, twips
    qint16 Y = 0;   // entry dialog top, twips

    // Toggles N and places the main window into or out of the topmost band.
    void Winpos();
    // Raises the dialog chosen by T into the topmost band.
    void Winpos2();

    Form2& form2() { return *form2_; }
    Form3& form3() { return *form3_; }
    Form4& form4() { return *form4_; }

    // Controls.
    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    platform::ClickLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;   // 追加
    QPushButton* Command2 = nullptr;   // 変更
    QPushButton* Command3 = nullptr;   // 削除
    QPushButton* Command4 = nullptr;   // Up
    QPushButton* Command5 = nullptr;   // Down
    QPushButton* Command6 = nullptr;   // Copy
    QPushButton* Command7 = nullptr;   // 終了
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QMenu* IDFile = nullptr;
    QAction* IDEnd = nullptr;
    QAction* IDEnd2 = nullptr;
    QMenu* IDOption = nullptr;
    QAction* IDMove = nullptr;
    QAction* IDPchange = nullptr;
    QMenu* IDElse = nullptr;
    QAction* IDVersion = nullptr;

    // The ID of entry i (for tests and the dialogs that show it).
    QString IDAt(int i) const { return IDArray.value(i); }
    QString KeyFile() const { return KeyFilePath; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void BuildMenus();
    void LoadKeyFile();
    bool SaveKeyFile();
    void CopyID();
    void DeleteEntry();
    void ResizeIDArray(int upperBound);
    int SelectedIndex() const;
    void SelectListItem(int index);
    void SwapEntries(int a, int b);
    void ReturnFocus();

    void List1_Click();
    void List1_DblClick();
    void Label1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void IDEnd_Click();
    void IDEnd2_Click();
    void IDMove_Click();
    void IDPchange_Click();
    void IDVersion_Click();
    void Form_QueryUnload();

    QStringList IDArray;
    QString KeyFilePath;
    qint16 LoginFailed = 0;
    bool keyFileDamaged_ = false;   // reading failed: the program ends untouched

    platform::SingleInstance instance_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;
};
