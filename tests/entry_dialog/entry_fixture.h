// A main window to drive the entry dialog through, and ways to answer the dialog
// and its message boxes as a user would.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

class Form1;
class Form2;
class QApplication;
class QLineEdit;
class QListWidget;
class QWidget;

namespace fixture {

// Everything an entry suite's main sets up: the program's look and the watchdog.
void Prepare(QApplication& app);

// A main window in a folder of its own, without the start-up (no login): the run
// state is at its start values (no key file seen: K is 0).
std::unique_ptr<Form1> MakeForm1();

// Runs act on the entry dialog the next time it opens, while it is open. The act
// must close the dialog (register, cancel, close box).
void OnDialog(Form1& form1, std::function<void(Form2&)> act);

// Adds an entry through the add command: types both fields and registers.
void AddEntry(Form1& form1, const QString& item, const QString& id);

// A message box as the user saw it.
struct Message {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool shown = false;
};
// Answers the next message box with OK, recording what it showed.
void OnMessage(Message* seen);

// Replaces a field's text by typing, as a user who selected it all would
// (text beyond ASCII through the input method).
void Retype(QLineEdit* field, const QString& text);
// Clicks, or double-clicks, row `row` of a list; -1 clicks below the last row.
void ClickRow(QListWidget* list, int row);
void DoubleClickRow(QListWidget* list, int row);
// Clicks a widget in its middle.
void Click(QWidget* widget);

// The rows of a list.
QStringList Rows(const QListWidget* list);
// The selected row of a list, -1 when none.
int SelectedRow(const QListWidget* list);

}  // namespace fixture
