// The main window's editing commands (add, change, double-click, delete, up,
// down) over every list state that matters, driven through the real widgets and
// the real entry dialog.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QFile>
#include <QTest>

#include "keyfile/key_file.h"

#include "entry_dialog/form2.h"
#include "entry_fixture.h"
#include "main_window/form1.h"
#include "platform/click_label.h"
#include "platform/form_window.h"
#include "support/modal.h"

namespace {

// Names the command a data row applies. commands() turns each value into one gesture: a click on a
// button, or a double-click on the list, which is expected to end like Change. The starting
// entries also go in through the add command, so their IDs arrive as a user's would.
enum class Action { Add, Change, DoubleClick, Delete, Up, Down };

// Three entries A, B, C (IDs a1, b2, c3) are added first, or fewer.
const QStringList kItems{"A", "B", "C"};
const QStringList kIds{"a1", "b2", "c3"};

}  // namespace

// Lets Action be stored in a QTest column. The macro specialises a Qt template, so it stands at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class TestEditingCommands : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each data row, passed or failed, so a box left open is charged to
    // the row that left it. Pending answers go first, or one armed for a failed row could answer
    // the next row's dialog.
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
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("dialog");

        // The add command registers "New" / "nid"; change renames to "Renamed" / "rid".
        const QStringList abc = kItems;
        const QStringList ids = kIds;
        using L = QStringList;

        // With an empty list the selection is -1, and add is the one command that has an effect:
        // the new entry lands at row 0, becomes selected and its ID is displayed. The other five
        // leave everything empty and open no dialog.
        QTest::newRow("empty: add") << 0 << -1 << Action::Add << L{"New"} << L{"nid"} << 0 << "nid" << true;
        QTest::newRow("empty: change") << 0 << -1 << Action::Change << L{} << L{} << -1 << "" << false;
        QTest::newRow("empty: double-click") << 0 << -1 << Action::DoubleClick << L{} << L{} << -1 << "" << false;
        QTest::newRow("empty: delete") << 0 << -1 << Action::Delete << L{} << L{} << -1 << "" << false;
        QTest::newRow("empty: up") << 0 << -1 << Action::Up << L{} << L{} << -1 << "" << false;
        QTest::newRow("empty: down") << 0 << -1 << Action::Down << L{} << L{} << -1 << "" << false;

        QTest::newRow("one: add") << 1 << 0 << Action::Add << L{"A", "New"} << L{"a1", "nid"} << 1 << "nid" << true;
        QTest::newRow("one: change") << 1 << 0 << Action::Change << L{"Renamed"} << L{"rid"} << 0 << "rid" << true;
        QTest::newRow("one: double-click") << 1 << 0 << Action::DoubleClick << L{"Renamed"} << L{"rid"} << 0 << "rid"
                                           << true;
        QTest::newRow("one: delete") << 1 << 0 << Action::Delete << L{} << L{} << -1 << "" << false;
        QTest::newRow("one: up") << 1 << 0 << Action::Up << L{"A"} << L{"a1"} << 0 << "a1" << false;
        QTest::newRow("one: down") << 1 << 0 << Action::Down << L{"A"} << L{"a1"} << 0 << "a1" << false;

        // Add appends at the end whatever is selected: with row 0 selected the new entry still
        // lands at index 3, and the selection moves there.
        QTest::newRow("first: add") << 3 << 0 << Action::Add << abc + L{"New"} << ids + L{"nid"} << 3 << "nid" << true;
        QTest::newRow("first: change") << 3 << 0 << Action::Change << L{"Renamed", "B", "C"} << L{"rid", "b2", "c3"}
                                       << 0 << "rid" << true;
        // After a delete the same index stays selected, now holding the entry that moved up: index
        // 0 goes from A to B, so the display turns to b2.
        QTest::newRow("first: delete") << 3 << 0 << Action::Delete << L{"B", "C"} << L{"b2", "c3"} << 0 << "b2" << false;
        QTest::newRow("first: up") << 3 << 0 << Action::Up << abc << ids << 0 << "a1" << false;
        // A move carries the selection with the entry: A goes from 0 to 1 and stays selected, so
        // the display keeps a1.
        QTest::newRow("first: down") << 3 << 0 << Action::Down << L{"B", "A", "C"} << L{"b2", "a1", "c3"} << 1 << "a1"
                                     << false;

        QTest::newRow("middle: add") << 3 << 1 << Action::Add << abc + L{"New"} << ids + L{"nid"} << 3 << "nid" << true;
        QTest::newRow("middle: change") << 3 << 1 << Action::Change << L{"A", "Renamed", "C"} << L{"a1", "rid", "c3"}
                                        << 1 << "rid" << true;
        QTest::newRow("middle: double-click") << 3 << 1 << Action::DoubleClick << L{"A", "Renamed", "C"}
                                              << L{"a1", "rid", "c3"} << 1 << "rid" << true;
        QTest::newRow("middle: delete") << 3 << 1 << Action::Delete << L{"A", "C"} << L{"a1", "c3"} << 1 << "c3"
                                        << false;
        QTest::newRow("middle: up") << 3 << 1 << Action::Up << L{"B", "A", "C"} << L{"b2", "a1", "c3"} << 0 << "b2"
                                    << false;
        QTest::newRow("middle: down") << 3 << 1 << Action::Down << L{"A", "C", "B"} << L{"a1", "c3", "b2"} << 2 << "b2"
                                      << false;

        QTest::newRow("last: change") << 3 << 2 << Action::Change << L{"A", "B", "Renamed"} << L{"a1", "b2", "rid"}
                                      << 2 << "rid" << true;
        // Deleting the last row leaves index 2 beyond the two rows that remain, so the selection
        // steps back to 1 and shows b2.
        QTest::newRow("last: delete") << 3 << 2 << Action::Delete << L{"A", "B"} << L{"a1", "b2"} << 1 << "b2" << false;
        QTest::newRow("last: up") << 3 << 2 << Action::Up << L{"A", "C", "B"} << L{"a1", "c3", "b2"} << 1 << "c3"
                                  << false;
        QTest::newRow("last: down") << 3 << 2 << Action::Down << abc << ids << 2 << "c3" << false;

        // Nothing selected; the display still shows the last entry added.
        QTest::newRow("none: add") << 3 << -1 << Action::Add << abc + L{"New"} << ids + L{"nid"} << 3 << "nid" << true;
        // Without a selection the commands other than add do nothing. Clearing the selection does
        // not touch the display, so c3 from the last add stays.
        QTest::newRow("none: change") << 3 << -1 << Action::Change << abc << ids << -1 << "c3" << false;
        QTest::newRow("none: double-click") << 3 << -1 << Action::DoubleClick << abc << ids << -1 << "c3" << false;
        QTest::newRow("none: delete") << 3 << -1 << Action::Delete << abc << ids << -1 << "c3" << false;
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

        std::unique_ptr<Form1> form1 = fixture::MakeForm1();
        Form1& f = *form1;
        for (int i = 0; i < entries; ++i) fixture::AddEntry(f, kItems[i], kIds[i]);
        QCOMPARE(f.List1->count(), entries);
        if (selected >= 0) {
            fixture::ClickRow(f.List1, selected);
            QCOMPARE(f.Label1->text(), kIds[selected]);
        } else {
            // If entries were added, the last one is still selected here. clearSelection() drops
            // the selection but keeps Qt's current row, so a command that went by the current row
            // would act and fail the test.
            f.List1->clearSelection();
        }

        bool opened = false;
        if (dialog) {
            const bool adding = action == Action::Add;
            // adding is captured by value because it ends with this block, while the act runs
            // later, at the click below. The other variables live until commands() returns, so
            // references to them hold.
            fixture::OnDialog(f, [&, adding](Form2& d) {
                opened = true;
                // Change mode shows the entry; add mode starts empty.
                QCOMPARE(d.Text1->text(), adding ? QString() : kItems[selected]);
                // In add rows selected can be -1; the conditional keeps kIds from being indexed
                // with it.
                QCOMPARE(d.Text2->text(), adding ? QString() : kIds[selected]);
                fixture::Retype(d.Text1, adding ? QStringLiteral("New") : QStringLiteral("Renamed"));
                fixture::Retype(d.Text2, adding ? QStringLiteral("nid") : QStringLiteral("rid"));
                d.Command1->click();
            });
        }
        // The act has to be armed before this point, since the dialog opens from within the click.
        // A failed QCOMPARE inside the act returns from the act alone, which leaves the dialog
        // open for the watchdog.
        switch (action) {
        case Action::Add: f.Command1->click(); break;
        case Action::Change: f.Command2->click(); break;
        case Action::DoubleClick: fixture::DoubleClickRow(f.List1, selected); break;
        case Action::Delete: f.Command3->click(); break;
        case Action::Up: f.Command4->click(); break;
        case Action::Down: f.Command5->click(); break;
        }

        QCOMPARE(opened, dialog);
        QCOMPARE(fixture::Rows(f.List1), items);
        for (int i = 0; i < ids.size(); ++i) QCOMPARE(f.IDAt(i), ids[i]);
        QCOMPARE(fixture::SelectedRow(f.List1), selectedAfter);
        QCOMPARE(f.Label1->text(), label);
    }

    // A sequence of commands keeps items and IDs in step.
    void sequence() {
        std::unique_ptr<Form1> form1 = fixture::MakeForm1();
        Form1& f = *form1;
        for (int i = 0; i < 3; ++i) fixture::AddEntry(f, kItems[i], kIds[i]);
        // After this add the list is A B C D with D selected; the click on row 0 then makes A the
        // entry the commands work on.
        fixture::AddEntry(f, QStringLiteral("D"), QStringLiteral("d4"));
        fixture::ClickRow(f.List1, 0);
        f.Command5->click();   // B A C D
        f.Command5->click();   // B C A D
        // A sits at row 2 when it is deleted, so D slides into row 2 and is the one the next
        // command moves.
        f.Command3->click();   // B C D, D selected
        f.Command4->click();   // B D C
        // The add appends E and selects it, giving B D C E, so row 0 must be clicked again before
        // B can be deleted.
        fixture::AddEntry(f, QStringLiteral("E"), QStringLiteral("e5"));
        fixture::ClickRow(f.List1, 0);
        f.Command3->click();   // D C E
        QCOMPARE(fixture::Rows(f.List1), (QStringList{"D", "C", "E"}));
        QCOMPARE(f.IDAt(0), QStringLiteral("d4"));
        QCOMPARE(f.IDAt(1), QStringLiteral("c3"));
        QCOMPARE(f.IDAt(2), QStringLiteral("e5"));
        QCOMPARE(fixture::SelectedRow(f.List1), 0);
        QCOMPARE(f.Label1->text(), QStringLiteral("d4"));

        // Saved and read back: the same entries in the same order.
        f.PASS = QStringLiteral("pw");
        f.Command7->click();
        const keyfile::ReadResult r = keyfile::Read(f.KeyFile(), QStringLiteral("pw"));
        // Removed before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the file behind. r already holds what was read.
        QFile::remove(f.KeyFile());
        QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
        QCOMPARE(r.contents.items, (QStringList{"D", "C", "E"}));
        QCOMPARE(r.contents.ids, (QStringList{"d4", "c3", "e5"}));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    fixture::Prepare(app);
    TestEditingCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editing_commands.moc"
