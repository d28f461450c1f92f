/*
 * Builds a main window over its own entry list and scripts the entry dialog. AddEntry queues its
 * answer through OnEntryDialog before it clicks the add button, because the modal dialog blocks
 * that click until the answer has closed it.
 */
#include "support/main_window_alone.h"

#include <QTest>

#include "support/entries.h"

namespace window_test {

// The header declares entries before window, so the list is built first and destroyed after the
// window that uses it.
Window::Window(const MainWindow::Setup& start)
    : window(std::make_unique<MainWindow>(entries, start)) {}

QStringList Items(const EntryList& entries) { return test_entries::Items(entries.entries()); }
QStringList Ids(const EntryList& entries) { return test_entries::Ids(entries.entries()); }

void OnEntryDialog(std::function<void(controls::EntryDialog&)> act) {
    modal::OnNext([act = std::move(act)](QWidget* w) {
        // A failed check returns from this lambda before act runs.
        QCOMPARE(w->objectName(), QStringLiteral("entryDialog"));
        // Focus events reach a window only once it is active, as a user's keys do.
        QVERIFY(QTest::qWaitForWindowActive(w));
        controls::EntryDialog dialog(w);
        act(dialog);
    });
}

void AddEntry(const controls::Main& main, const QString& item, const QString& id) {
    OnEntryDialog([item, id](controls::EntryDialog& d) {
        controls::Retype(d.itemEdit, item);
        controls::Retype(d.idEdit, id);
        d.registerButton->click();
    });
    main.addButton->click();
}

}   // namespace window_test
