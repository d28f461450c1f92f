// The main window's editing commands (add, change, double-click, delete, up,
// down) over every list state that matters, driven through the real widgets and
// the real entry dialog.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/windowing/clipboard.h"
#include "support/entries.h"
#include "support/main_window_alone.h"
#include "support/modal.h"
#include "support/test_main.h"

namespace {

// The value of a row's action column; the switch in commands() turns it into a click on the
// matching widget.
enum class Action { Add, Change, DoubleClick, Delete, Up, Down };

// Three entries A, B, C (IDs a1, b2, c3) are added first, or fewer.
const QStringList kItems{"A", "B", "C"};
// Parallel to kItems: the same index gives the item and the ID of one entry, and commands() relies
// on that for adding and for its checks.
const QStringList kIds{"a1", "b2", "c3"};

}   // namespace

// Lets Action be a test data column. The macro has to stand at global scope, after the enum and
// outside the namespace.
Q_DECLARE_METATYPE(Action)

class TestEditingCommands : public QObject {
    Q_OBJECT

private slots:
    // A check that fails inside a dialog's handler returns from the handler alone, so a dialog may
    // be left without its click. The watchdog check reports such a case against the row that
    // caused it.
    void cleanup() {
        modal::DiscardPending();   // answers a failed test left untaken
        QVERIFY2(!modal::WatchdogFired(), "a dialog or message box was left open");
    }

    // A list state (entries, selection) and an action; then the items, IDs,
    // selection and the ID display, and whether the entry dialog opened.
    void commands_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("selected");   // -1: nothing selected
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("ids");
        // A row counted from 0 after the action, -1 when nothing is selected.
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QString>("label");
        // Also decides whether commands() registers an answer. A dialog that opens where false is
        // given finds none waiting, and it is cleanup's watchdog check that tells of it.
        QTest::addColumn<bool>("dialog");

        // The add command registers "New" / "nid"; change renames to "Renamed" / "rid".
        const QStringList abc = kItems;
        const QStringList ids = kIds;
        using L = QStringList;

        // The new entry is selected and its ID displayed, here as row 0.
        QTest::newRow("empty: add")
            << 0 << -1 << Action::Add << L{"New"} << L{"nid"} << 0 << "nid" << true;
        QTest::newRow("empty: change")
            << 0 << -1 << Action::Change << L{} << L{} << -1 << "" << false;
        QTest::newRow("empty: double-click")
            << 0 << -1 << Action::DoubleClick << L{} << L{} << -1 << "" << false;
        // On an empty list the other commands change nothing and the ID display stays empty.
        QTest::newRow("empty: delete")
            << 0 << -1 << Action::Delete << L{} << L{} << -1 << "" << false;
        QTest::newRow("empty: up") << 0 << -1 << Action::Up << L{} << L{} << -1 << "" << false;
        QTest::newRow("empty: down") << 0 << -1 << Action::Down << L{} << L{} << -1 << "" << false;

        QTest::newRow("one: add") << 1 << 0 << Action::Add << L{"A", "New"} << L{"a1", "nid"} << 1
                                  << "nid" << true;
        QTest::newRow("one: change")
            << 1 << 0 << Action::Change << L{"Renamed"} << L{"rid"} << 0 << "rid" << true;
        QTest::newRow("one: double-click")
            << 1 << 0 << Action::DoubleClick << L{"Renamed"} << L{"rid"} << 0 << "rid" << true;
        // Deleting the only entry empties the display along with the list.
        QTest::newRow("one: delete") << 1 << 0 << Action::Delete << L{} << L{} << -1 << "" << false;
        QTest::newRow("one: up") << 1 << 0 << Action::Up << L{"A"} << L{"a1"} << 0 << "a1" << false;
        QTest::newRow("one: down")
            << 1 << 0 << Action::Down << L{"A"} << L{"a1"} << 0 << "a1" << false;

        // An add goes to the end, not next to the selection: with row 0 of three selected, the new
        // entry becomes row 3.
        QTest::newRow("first: add")
            << 3 << 0 << Action::Add << abc + L{"New"} << ids + L{"nid"} << 3 << "nid" << true;
        QTest::newRow("first: change") << 3 << 0 << Action::Change << L{"Renamed", "B", "C"}
                                       << L{"rid", "b2", "c3"} << 0 << "rid" << true;
        // After a delete the selection keeps its row number: row 0 is now B, so b2 is displayed.
        QTest::newRow("first: delete")
            << 3 << 0 << Action::Delete << L{"B", "C"} << L{"b2", "c3"} << 0 << "b2" << false;
        // Up on the first row and down on the last leave both the order and the selection alone.
        QTest::newRow("first: up") << 3 << 0 << Action::Up << abc << ids << 0 << "a1" << false;
        QTest::newRow("first: down") << 3 << 0 << Action::Down << L{"B", "A", "C"}
                                     << L{"b2", "a1", "c3"} << 1 << "a1" << false;

        QTest::newRow("middle: add")
            << 3 << 1 << Action::Add << abc + L{"New"} << ids + L{"nid"} << 3 << "nid" << true;
        QTest::newRow("middle: change") << 3 << 1 << Action::Change << L{"A", "Renamed", "C"}
                                        << L{"a1", "rid", "c3"} << 1 << "rid" << true;
        QTest::newRow("middle: double-click")
            << 3 << 1 << Action::DoubleClick << L{"A", "Renamed", "C"} << L{"a1", "rid", "c3"} << 1
            << "rid" << true;
        QTest::newRow("middle: delete")
            << 3 << 1 << Action::Delete << L{"A", "C"} << L{"a1", "c3"} << 1 << "c3" << false;
        // A move takes the selection along: B goes from row 1 to row 0 and its ID stays displayed.
        QTest::newRow("middle: up") << 3 << 1 << Action::Up << L{"B", "A", "C"}
                                    << L{"b2", "a1", "c3"} << 0 << "b2" << false;
        QTest::newRow("middle: down") << 3 << 1 << Action::Down << L{"A", "C", "B"}
                                      << L{"a1", "c3", "b2"} << 2 << "b2" << false;

        QTest::newRow("last: change") << 3 << 2 << Action::Change << L{"A", "B", "Renamed"}
                                      << L{"a1", "b2", "rid"} << 2 << "rid" << true;
        // Row 2 no longer exists after this delete, so the selection falls back to the new last
        // row, 1.
        QTest::newRow("last: delete")
            << 3 << 2 << Action::Delete << L{"A", "B"} << L{"a1", "b2"} << 1 << "b2" << false;
        QTest::newRow("last: up") << 3 << 2 << Action::Up << L{"A", "C", "B"} << L{"a1", "c3", "b2"}
                                  << 1 << "c3" << false;
        QTest::newRow("last: down") << 3 << 2 << Action::Down << abc << ids << 2 << "c3" << false;

        // Nothing selected; the display still shows the last entry added.
        QTest::newRow("none: add")
            << 3 << -1 << Action::Add << abc + L{"New"} << ids + L{"nid"} << 3 << "nid" << true;
        // Change opens no dialog without a selection, and the display keeps c3 from the last add.
        QTest::newRow("none: change")
            << 3 << -1 << Action::Change << abc << ids << -1 << "c3" << false;
        // The row passed to DoubleClickRow is -1 here, a double-click that meets no entry.
        QTest::newRow("none: double-click")
            << 3 << -1 << Action::DoubleClick << abc << ids << -1 << "c3" << false;
        QTest::newRow("none: delete")
            << 3 << -1 << Action::Delete << abc << ids << -1 << "c3" << false;
        QTest::newRow("none: up") << 3 << -1 << Action::Up << abc << ids << -1 << "c3" << false;
        QTest::newRow("none: down") << 3 << -1 << Action::Down << abc << ids << -1 << "c3" << false;
    }
    void commands() {
        QFETCH(int, entries);
        QFETCH(int, selected);
        QFETCH(Action, action);
        QFETCH(QStringList, items);
        QFETCH(QStringList, ids);
        QFETCH(int, selectedAfter);
        QFETCH(QString, label);
        QFETCH(bool, dialog);

        window_test::Window run;
        const controls::Main f = run.controls();
        // Goes through the add dialog, so the last entry added is selected afterwards. The count
        // may not exceed the three texts of kItems and kIds.
        for (int i = 0; i < entries; ++i) window_test::AddEntry(f, kItems[i], kIds[i]);
        QCOMPARE(run.entries.count(), entries);
        if (selected >= 0) {
            controls::ClickRow(f.itemList, selected);
            QCOMPARE(f.idLabel->text(), kIds[selected]);
        } else {
            // Needed because the adds above left the last row selected. The ID display is not
            // cleared by this, which the "none" rows count on.
            f.itemList->clearSelection();
        }

        bool opened = false;
        if (dialog) {
            const bool adding = action == Action::Add;
            // The handler runs inside the click further down, while this function is still active,
            // so its references to the locals stay valid.
            window_test::OnEntryDialog([&, adding](controls::EntryDialog& d) {
                // Set before the checks, so that a failed check in here does not also look like a
                // dialog that never opened.
                opened = true;
                // Change mode shows the entry; add mode starts empty.
                QCOMPARE(d.itemEdit->text(), adding ? QString() : kItems[selected]);
                // The index is used in change mode alone: an add may run with selected at -1, and
                // the conditional then leaves the lists untouched.
                QCOMPARE(d.idEdit->text(), adding ? QString() : kIds[selected]);
                controls::Retype(d.itemEdit,
                                 adding ? QStringLiteral("New") : QStringLiteral("Renamed"));
                controls::Retype(d.idEdit, adding ? QStringLiteral("nid") : QStringLiteral("rid"));
                d.registerButton->click();
            });
        }
        switch (action) {
        case Action::Add: f.addButton->click(); break;
        case Action::Change: f.changeButton->click(); break;
        case Action::DoubleClick: controls::DoubleClickRow(f.itemList, selected); break;
        case Action::Delete: f.deleteButton->click(); break;
        case Action::Up: f.upButton->click(); break;
        case Action::Down: f.downButton->click(); break;
        }

        // Reached after the dialog has closed, as the click that opened it returns no sooner.
        QCOMPARE(opened, dialog);
        QCOMPARE(controls::Rows(f.itemList), items);
        // The IDs come from the entries and the items above from the list widget, so a widget and
        // a store that have drifted apart show up here.
        QCOMPARE(window_test::Ids(run.entries), ids);
        QCOMPARE(f.itemList->selectedRow(), selectedAfter);
        QCOMPARE(f.idLabel->text(), label);
    }

    // Copy gives exactly what the ID display shows, after every command of a
    // sequence. Steps: "add:<item>:<id>", "change:<item>:<id>" (registered),
    // "cancel-add", "close-add", "cancel-change" (the dialog left without
    // registering), "select:<row>", "clear" (the program clears the selection),
    // "delete", "up", "down".
    void copyGivesShownId_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");   // the display after the last step
        using L = QStringList;
        // Leaves C selected at row 2 with c3 displayed, the state the longer sequences start from.
        const L three{"add:A:a1", "add:B:b2", "add:C:c3"};

        QTest::newRow("delete the only entry") << L{"add:A:a1", "delete"} << "";
        QTest::newRow("delete the only entry, cancelled add")
            << L{"add:A:a1", "delete", "cancel-add"} << "";
        // The delete takes C from row 2 and the selection falls to B at row 1; the cancelled add
        // must not disturb b2.
        QTest::newRow("delete the last, cancelled add")
            << three + L{"delete", "cancel-add"} << "b2";
        // Deleting A at row 0 moves B up into it, so b2 is displayed before the add dialog opens
        // and after it closes.
        QTest::newRow("delete the first, add closed by its box")
            << three + L{"select:0", "delete", "close-add"} << "b2";
        QTest::newRow("delete the middle, cancelled change")
            << three + L{"select:1", "delete", "cancel-change"} << "c3";
        // The two deletes take B, then A. The add after them must refill a display that was
        // emptied.
        QTest::newRow("delete all, add again")
            << L{"add:A:a1", "add:B:b2", "delete", "delete", "add:N:nid", "cancel-add"} << "nid";
        // The changed entry goes from row 1 to 0, back to 1 and on to 2, with rid displayed all
        // along.
        QTest::newRow("change, up, down")
            << three + L{"select:1", "change:R:rid", "up", "down", "down", "cancel-add"} << "rid";
        QTest::newRow("moves at the ends")
            << three + L{"select:0", "up", "select:2", "down"} << "c3";
        // With the selection cleared, the delete and the moves have nothing to act on, so c3 stays
        // and can still be copied.
        QTest::newRow("nothing selected, cancelled add")
            << three + L{"clear", "cancel-add", "delete", "up", "down"} << "c3";
        QTest::newRow("nothing selected after a change")
            << three + L{"select:0", "change:R:rid", "clear", "close-add"} << "rid";
    }
    void copyGivesShownId() {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        window_test::Window run;
        const controls::Main f = run.controls();
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Any word other than "close" means the cancel button.
        const auto leave = [](controls::EntryDialog& d, const QString& how) {
            if (how == QLatin1String("close")) d.window->close();
            else d.cancelButton->click();
        };
        for (const QString& step : steps) {
            // The colon separates the parts, so an item or ID in the table cannot contain one.
            const QStringList part = step.split(QLatin1Char(':'));
            const QString& command = part[0];
            if (command == QLatin1String("add")) {
                window_test::AddEntry(f, part[1], part[2]);
            } else if (command == QLatin1String("change")) {
                // The handler refers to part, which lives until the end of this step; the click
                // below runs it before then.
                window_test::OnEntryDialog([&part](controls::EntryDialog& d) {
                    controls::Retype(d.itemEdit, part[1]);
                    controls::Retype(d.idEdit, part[2]);
                    d.registerButton->click();
                });
                f.changeButton->click();
            } else if (command.endsWith(QLatin1String("-add"))) {
                // Reached by "cancel-add" and "close-add", as a plain "add" was taken above. The
                // word before the hyphen, "cancel" or "close", tells leave() how to go.
                window_test::OnEntryDialog([&](controls::EntryDialog& d) {
                    leave(d, command.section(QLatin1Char('-'), 0, 0));
                });
                f.addButton->click();
            } else if (command == QLatin1String("cancel-change")) {
                // This step needs a selected entry. Without one no dialog opens and the answer
                // would stay waiting for a later step's dialog.
                window_test::OnEntryDialog(
                    [&](controls::EntryDialog& d) { leave(d, QStringLiteral("cancel")); });
                f.changeButton->click();
            } else if (command == QLatin1String("select")) {
                controls::ClickRow(f.itemList, part[1].toInt());
            } else if (command == QLatin1String("clear")) {
                f.itemList->clearSelection();
            } else if (command == QLatin1String("delete")) {
                f.deleteButton->click();
            } else if (command == QLatin1String("up")) {
                f.upButton->click();
            } else if (command == QLatin1String("down")) {
                f.downButton->click();
            } else {
                // Makes a misspelt step in the table fail instead of passing as a step that does
                // nothing.
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
            QVERIFY2(!QApplication::activeModalWidget(),
                     qPrintable(step));   // every dialog was answered
            // A mark that differs from every ID in the table, so that a Copy which does nothing is
            // not mistaken for one that worked. With the list emptied, Copy has to replace it with
            // an empty text.
            clipboard->setText(QStringLiteral("not copied"));
            f.copyButton->click();
            QVERIFY2(clipboard->text() == f.idLabel->text(),
                     qPrintable(QStringLiteral("after %1: copied \"%2\", shown \"%3\"")
                                    .arg(step, clipboard->text(), f.idLabel->text())));
        }
        // The comparison after each step shows that copy and display agree; this one shows that
        // what they agree on is right.
        QCOMPARE(f.idLabel->text(), shown);
    }

    // What Copy puts there is the system's at once: the end of the program
    // need not wait for the toolkit's tear-down to hand it over (on Windows it
    // stays however the program ends; on X no clipboard keeper runs here).
    void copyNeedsNoTearDown() {
        window_test::Window run;
        const controls::Main f = run.controls();
        window_test::AddEntry(f, QStringLiteral("A"), QStringLiteral("a1"));
        f.copyButton->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a1"));
        // Asked right after a copy, as that is when there would be something left to hand over.
        QVERIFY(!platform::ClipboardNeedsTearDown());
    }
};

VANDOREL_TEST_MAIN(TestEditingCommands)

#include "tst_editing_commands.moc"
