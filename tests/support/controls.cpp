/*
 * Looks up a window's controls by object name and drives them with synthetic mouse, key and input
 * method events. The constructors of Main, EntryDialog and Login resolve their controls at once
 * through Find, which ends the program on a missing name or a wrong type, so a finished struct
 * holds no null control. The structs only borrow these pointers and must not be used after the
 * window is gone.
 */
#include "support/controls.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace controls {

QObject* FindObject(const QObject* window, const char* name) {
    // Searches QObject rather than QWidget because Main also looks up QAction objects, which are
    // not widgets. Find does the cast to the wanted type.
    QObject* found = window->findChild<QObject*>(QLatin1String(name));
    if (!found) qFatal("no control named %s", name);
    return found;
}

bool IsTopmost(const QWidget* window) {
    // A null window counts as not topmost.
    return window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

namespace {

QPoint RowPoint(widgets::ListBox* list, int row) {
    const int count = list->model()->rowCount();
    if (row >= 0) return list->visualRect(list->model()->index(row, 0)).center();
    // With a last row ending at y = 59 the click lands at y = 63; an empty list has no row to
    // measure, so y = 4 serves.
    const int below = count ? list->visualRect(list->model()->index(count - 1, 0)).bottom() + 4 : 4;
    return QPoint(list->viewport()->width() / 2, below);
}

}   // namespace

void ClickRow(widgets::ListBox* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
}

void DoubleClickRow(widgets::ListBox* list, int row) {
    // Taken once, before the first click, so both land on the same spot even if that click changes
    // the list.
    const QPoint at = RowPoint(list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QStringList Rows(const widgets::ListBox* list) {
    QStringList rows;
    for (int i = 0; i < list->model()->rowCount(); ++i) rows << list->rowText(i);
    return rows;
}

void Retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    bool ascii = true;
    // One character from 0x7f up sends the whole text through the input method: "abc" is typed key
    // by key, "abé" is committed whole.
    for (QChar ch : text) ascii = ascii && ch.unicode() < 0x7f;
    if (text.isEmpty()) {
        // Typing an empty text would send no key and leave the old text in place, so Backspace
        // deletes the selection.
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (ascii) {
        QTest::keyClicks(field, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    }
}

Main::Main(QWidget* w)
    : window(w),
      itemList(Find<widgets::ListBox>(w, "itemList")),
      idLabel(Find<widgets::ClickLabel>(w, "idLabel")),
      addButton(Find<QPushButton>(w, "addButton")),
      changeButton(Find<QPushButton>(w, "changeButton")),
      deleteButton(Find<QPushButton>(w, "deleteButton")),
      upButton(Find<QPushButton>(w, "upButton")),
      downButton(Find<QPushButton>(w, "downButton")),
      copyButton(Find<QPushButton>(w, "copyButton")),
      exitButton(Find<QPushButton>(w, "exitButton")),
      saveAndExitAction(Find<QAction>(w, "saveAndExitAction")),
      exitWithoutSavingAction(Find<QAction>(w, "exitWithoutSavingAction")),
      alwaysOnTopAction(Find<QAction>(w, "alwaysOnTopAction")),
      changePasswordAction(Find<QAction>(w, "changePasswordAction")),
      aboutAction(Find<QAction>(w, "aboutAction")) {}

EntryDialog::EntryDialog(QWidget* w)
    : window(w),
      itemEdit(Find<QLineEdit>(w, "itemEdit")),
      idEdit(Find<QLineEdit>(w, "idEdit")),
      registerButton(Find<QPushButton>(w, "registerButton")),
      takeCandidateButton(Find<QPushButton>(w, "takeCandidateButton")),
      candidateList(Find<widgets::ListBox>(w, "candidateList")),
      generateButton(Find<QPushButton>(w, "generateButton")),
      cancelButton(Find<QPushButton>(w, "cancelButton")),
      generatorFrame(Find<QGroupBox>(w, "generatorFrame")),
      upperCheck(Find<QCheckBox>(w, "upperCheck")),
      lowerCheck(Find<QCheckBox>(w, "lowerCheck")),
      digitCheck(Find<QCheckBox>(w, "digitCheck")),
      symbolCheck(Find<QCheckBox>(w, "symbolCheck")),
      lengthEdit(Find<QLineEdit>(w, "lengthEdit")),
      lengthSpin(Find<widgets::SpinControl>(w, "lengthSpin")),
      upArrow(Find<QToolButton>(w, "upArrow")),
      downArrow(Find<QToolButton>(w, "downArrow")) {}

// EntryDialog has a "cancelButton" too; each search stays below its own window, so the two do not
// clash.
Login::Login(QWidget* w)
    : window(w),
      welcomeLabel(Find<QLabel>(w, "welcomeLabel")),
      promptLabel(Find<QLabel>(w, "promptLabel")),
      passwordEdit(Find<QLineEdit>(w, "passwordEdit")),
      okButton(Find<QPushButton>(w, "okButton")),
      cancelButton(Find<QPushButton>(w, "cancelButton")) {}

}   // namespace controls
