/*
 * Drives a main window, its entry dialog and its message boxes with simulated input, and reads
 * lists back as plain values. What should happen in a modal window is queued through modal::OnNext
 * before the click that opens it, as AddEntry does with OnDialog. Queued handlers refer to the
 * caller's Form1 or Message, which must therefore live until they have run.
 */
#include "entry_fixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "entry_dialog/form2.h"
#include "main_window/form1.h"
#include "platform/form_window.h"
#include "platform/look.h"
#include "support/modal.h"

namespace fixture {

void Prepare(QApplication& app) {
    platform::ApplyLook(app);
    modal::StartWatchdog(5000);
}

// The folder is made on the first call and shared until the program ends, so each Form1 gets the
// same path and can find files an earlier one left there.
std::unique_ptr<Form1> MakeForm1() {
    static QTemporaryDir folder;
    return std::make_unique<Form1>(folder.filePath(QStringLiteral("vandorel")));
}

void OnDialog(Form1& form1, std::function<void(Form2&)> act) {
    modal::OnNext([&form1, act = std::move(act)](QWidget* w) {
        QCOMPARE(w, static_cast<QWidget*>(form1.form2().window));
        // Focus events reach a window only once it is active, as a user's keys do.
        QVERIFY(QTest::qWaitForWindowActive(w));
        act(form1.form2());
    });
}

void AddEntry(Form1& form1, const QString& item, const QString& id) {
    OnDialog(form1, [item, id](Form2& d) {
        Retype(d.Text1, item);
        Retype(d.Text2, id);
        d.Command1->click();
    });
    form1.Command1->click();
}

void OnMessage(Message* seen) {
    modal::OnNext([seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY2(box, "a message box was expected");
        // Everything is read before the click on OK, which closes the box.
        seen->shown = true;
        seen->text = box->text();
        seen->title = box->windowTitle();
        seen->icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
}

void Retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    bool ascii = true;
    for (QChar ch : text) ascii = ascii && ch.unicode() < 0x7f;
    // Typing nothing would leave the old text selected but in place; Backspace deletes it.
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (ascii) {
        // One character outside ASCII sends the whole text through the input method: "銀行 web" is
        // committed at once, blank and Latin letters included.
        QTest::keyClicks(field, text);
    } else {
        // Japanese arrives from the input method, committed in one piece.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    }
}

// A negative row gives a point in the empty space: 4 pixels below the last row, so y is 63 when
// that row ends at 59, or y 4 in an empty list.
static QPoint RowPoint(QListWidget* list, int row) {
    if (row >= 0) return list->visualItemRect(list->item(row)).center();
    const int below = list->count() ? list->visualItemRect(list->item(list->count() - 1)).bottom() + 4 : 4;
    return QPoint(list->viewport()->width() / 2, below);
}

void ClickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
}

void DoubleClickRow(QListWidget* list, int row) {
    // The point is taken once, so both gestures hit the same spot even if the first click changes
    // the list.
    const QPoint at = RowPoint(list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
}

int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

}  // namespace fixture
