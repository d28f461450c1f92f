// Finding the program's controls by their names, and using them as a user does.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QToolButton>

#include "widgets/click_label.h"
#include "widgets/list_box.h"
#include "widgets/spin_control.h"

class QWidget;

namespace controls {

// The descendant of `window` of type T named `name`; the program ends with a
// message when there is none (a renamed control breaks every test that uses it).
QObject* FindObject(const QObject* window, const char* name);
template <class T>
T* Find(const QObject* window, const char* name) {
    T* found = qobject_cast<T*>(FindObject(window, name));
    if (!found) qFatal("control %s is not a %s", name, T::staticMetaObject.className());
    return found;
}

// Clicks, or double-clicks, row `row` of a list box; -1 clicks below the last row.
void ClickRow(widgets::ListBox* list, int row);
void DoubleClickRow(widgets::ListBox* list, int row);
// Clicks a widget in its middle.
void Click(QWidget* widget);
// The rows a list box shows.
QStringList Rows(const widgets::ListBox* list);
// Replaces a field's text by typing, as a user who selected it all would (text
// beyond ASCII arrives through the input method, committed in one piece).
void Retype(QLineEdit* field, const QString& text);

// Whether a top-level window is in the topmost band, as the toolkit records it
// (the program keeps the option in its menu and asks no window this).
bool IsTopmost(const QWidget* window);

// The main window's controls.
struct Main {
    explicit Main(QWidget* window);
    QWidget* window;
    widgets::ListBox* itemList;
    widgets::ClickLabel* idLabel;
    QPushButton* addButton;
    QPushButton* changeButton;
    QPushButton* deleteButton;
    QPushButton* upButton;
    QPushButton* downButton;
    QPushButton* copyButton;
    QPushButton* exitButton;
    QAction* saveAndExitAction;
    QAction* exitWithoutSavingAction;
    QAction* alwaysOnTopAction;
    QAction* changePasswordAction;
    QAction* aboutAction;
};

// The entry dialog's controls, while it is open.
struct EntryDialog {
    explicit EntryDialog(QWidget* dialog);
    QWidget* window;
    QLineEdit* itemEdit;
    QLineEdit* idEdit;
    QPushButton* registerButton;
    QPushButton* takeCandidateButton;
    widgets::ListBox* candidateList;
    QPushButton* generateButton;
    QPushButton* cancelButton;
    QGroupBox* generatorFrame;
    QCheckBox* upperCheck;
    QCheckBox* lowerCheck;
    QCheckBox* digitCheck;
    QCheckBox* symbolCheck;
    QLineEdit* lengthEdit;
    widgets::SpinControl* lengthSpin;
    QToolButton* upArrow;
    QToolButton* downArrow;
};

// The login dialog's controls, in either mode.
struct Login {
    explicit Login(QWidget* dialog);
    QWidget* window;
    QLabel* welcomeLabel;
    QLabel* promptLabel;
    QLineEdit* passwordEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;
};

}   // namespace controls
