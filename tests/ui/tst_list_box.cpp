// The two list boxes (the main list and the entry dialog's candidates) driven by
// real mouse and key events: the selection moves only from row to row, the first
// move key selects the first row, the current row is the selected row, the click
// follows the selection, long rows are cut, and the rows fill the lists.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QWheelEvent>

#include "support/main_window_alone.h"
#include "support/test_main.h"
#include "support/wine.h"
#include "widgets/look.h"

namespace {

enum class Gesture {
    ClickBelow,
    DoubleClickBelow,
    CtrlClickSelected,
    CtrlSpaceSelected,
    RightClickOther,   // on row 0, another than the selected one
    RightDoubleClickOther,
    MiddleClickOther,
    RightDoubleClickSelected,   // on the row the left button clicked last
    MiddleDoubleClickSelected,
};
enum class Command { Change, Delete, Up, Down, DoubleClickRow };
enum class Start { Focused, ProgramCleared };

const QStringList kItems = {QStringLiteral("銀行"), QStringLiteral("メール"),
                            QStringLiteral("社内 VPN")};
const QStringList kIds = {QStringLiteral("b-1"), QStringLiteral("m-2"), QStringLiteral("v-3")};

keyfile::Entries Entries(int count) {
    keyfile::Entries entries;
    for (int i = 0; i < count; ++i) entries.append(Entry{kItems[i % 3], kIds[i % 3]});
    return entries;
}

QPoint Below(widgets::ListBox* list) {
    const int count = list->model()->rowCount();
    const int y = count ? list->visualRect(list->model()->index(count - 1, 0)).bottom() + 4 : 4;
    return QPoint(list->viewport()->width() / 2, y);
}

QPoint RowCentre(widgets::ListBox* list, int row) {
    return list->visualRect(list->model()->index(row, 0)).center();
}

void Perform(widgets::ListBox* list, Gesture gesture) {
    switch (gesture) {
    case Gesture::ClickBelow:
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Below(list));
        break;
    case Gesture::DoubleClickBelow:
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Below(list));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, Below(list));
        break;
    case Gesture::CtrlClickSelected:
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          RowCentre(list, list->selectedRow()));
        break;
    case Gesture::CtrlSpaceSelected:
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        break;
    case Gesture::RightClickOther:
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, RowCentre(list, 0));
        break;
    case Gesture::RightDoubleClickOther:
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, RowCentre(list, 0));
        QTest::mouseDClick(list->viewport(), Qt::RightButton, {}, RowCentre(list, 0));
        break;
    case Gesture::MiddleClickOther:
        QTest::mouseClick(list->viewport(), Qt::MiddleButton, {}, RowCentre(list, 0));
        break;
    case Gesture::RightDoubleClickSelected:
    case Gesture::MiddleDoubleClickSelected: {
        const Qt::MouseButton button = gesture == Gesture::RightDoubleClickSelected
                                           ? Qt::RightButton
                                           : Qt::MiddleButton;
        const QPoint row = RowCentre(list, list->selectedRow());
        QTest::mouseClick(list->viewport(), button, {}, row);
        QTest::mouseDClick(list->viewport(), button, {}, row);
        break;
    }
    }
}

// Turns the mouse wheel over a list by `notches`, towards its end when positive.
void TurnWheel(widgets::ListBox* list, int notches) {
    const QPointF at = list->viewport()->rect().center();
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
    }
}

// Whether a row is shown whole inside the list.
bool RowInView(widgets::ListBox* list, int row) {
    return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)));
}

// The current row is the selected row, none when nothing is selected.
bool CurrentIsSelected(const widgets::ListBox* list) {
    return list->currentIndex().row() == list->selectedRow() &&
           (list->selectedRow() >= 0) == list->currentIndex().isValid();
}

// A main window over `count` entries, shown as at start-up: the focus in the
// list and nothing selected.
struct ShownMain {
    explicit ShownMain(int count) {
        run.entries.reset(Entries(count));
        run.window->showWithFocusInList();
    }
    window_test::Window run;
    controls::Main m = run.controls();
};

}   // namespace

Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Start)

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        modal::DiscardPending();
        QVERIFY2(!modal::WatchdogFired(), "a dialog or message box was left open");
    }

    // After a click where no row is, or a deselecting gesture, the main list
    // keeps its selection: the ID stays that of the selected entry and the
    // commands work on it.
    void mainListKeepsSelection_data() {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QStringList>("items");   // after the command
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("id");
        const QStringList same = kItems;
        QTest::newRow("click below, 変更")
            << Gesture::ClickBelow << Command::Change << same << 1 << "m-2";
        QTest::newRow("double-click below, 削除")
            << Gesture::DoubleClickBelow << Command::Delete << QStringList{kItems[0], kItems[2]}
            << 1 << "v-3";
        QTest::newRow("Ctrl+click, Up")
            << Gesture::CtrlClickSelected << Command::Up
            << QStringList{kItems[1], kItems[0], kItems[2]} << 0 << "m-2";
        QTest::newRow("click below, Down")
            << Gesture::ClickBelow << Command::Down << QStringList{kItems[0], kItems[2], kItems[1]}
            << 2 << "m-2";
        QTest::newRow("Ctrl+Space, double-click the row")
            << Gesture::CtrlSpaceSelected << Command::DoubleClickRow << same << 1 << "m-2";
        // Only the left button selects.
        QTest::newRow("right-click another row, 変更")
            << Gesture::RightClickOther << Command::Change << same << 1 << "m-2";
        QTest::newRow("right double-click another row, 削除")
            << Gesture::RightDoubleClickOther << Command::Delete
            << QStringList{kItems[0], kItems[2]} << 1 << "v-3";
        QTest::newRow("middle click another row, Up")
            << Gesture::MiddleClickOther << Command::Up
            << QStringList{kItems[1], kItems[0], kItems[2]} << 0 << "m-2";
        // Nor double-clicks: not even on the row it clicked last.
        QTest::newRow("right double-click the row, Down")
            << Gesture::RightDoubleClickSelected << Command::Down
            << QStringList{kItems[0], kItems[2], kItems[1]} << 2 << "m-2";
        QTest::newRow("middle double-click the row, 削除")
            << Gesture::MiddleDoubleClickSelected << Command::Delete
            << QStringList{kItems[0], kItems[2]} << 1 << "v-3";
    }
    void mainListKeepsSelection() {
        QFETCH(Gesture, gesture);
        QFETCH(Command, command);
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        QFETCH(QString, id);
        ShownMain main(3);
        QVERIFY(QTest::qWaitForWindowActive(main.run.window.get()));
        const controls::Main& m = main.m;
        QTest::mouseClick(m.itemList->viewport(), Qt::LeftButton, {}, RowCentre(m.itemList, 1));
        QSignalSpy doubleClicks(m.itemList, &widgets::ListBox::rowDoubleClicked);

        Perform(m.itemList, gesture);
        QCOMPARE(m.itemList->selectedRow(), 1);
        QVERIFY(CurrentIsSelected(m.itemList));
        QCOMPARE(m.idLabel->text(), QStringLiteral("m-2"));
        QCOMPARE(doubleClicks.count(), 0);   // a double-click where no row is opens nothing

        bool opened = false;
        if (command == Command::Change || command == Command::DoubleClickRow) {
            window_test::OnEntryDialog([&](controls::EntryDialog& d) {
                opened = true;
                QCOMPARE(d.itemEdit->text(), kItems[1]);
                d.cancelButton->click();
            });
        }
        switch (command) {
        case Command::Change: m.changeButton->click(); break;
        case Command::Delete: m.deleteButton->click(); break;
        case Command::Up: m.upButton->click(); break;
        case Command::Down: m.downButton->click(); break;
        case Command::DoubleClickRow: controls::DoubleClickRow(m.itemList, 1); break;
        }
        QCOMPARE(opened, command == Command::Change || command == Command::DoubleClickRow);
        QCOMPARE(controls::Rows(m.itemList), items);
        QCOMPARE(m.itemList->selectedRow(), selected);
        QVERIFY(CurrentIsSelected(m.itemList));
        QCOMPARE(m.idLabel->text(), id);
    }

    // In the candidate list too: "<<" takes the candidate still selected.
    void candidateListKeepsSelection_data() {
        QTest::addColumn<Gesture>("gesture");
        QTest::newRow("click below") << Gesture::ClickBelow;
        QTest::newRow("double-click below") << Gesture::DoubleClickBelow;
        QTest::newRow("Ctrl+click") << Gesture::CtrlClickSelected;
        QTest::newRow("Ctrl+Space") << Gesture::CtrlSpaceSelected;
        QTest::newRow("right-click another row") << Gesture::RightClickOther;
        QTest::newRow("right double-click another row") << Gesture::RightDoubleClickOther;
        QTest::newRow("middle click another row") << Gesture::MiddleClickOther;
        QTest::newRow("right double-click the row") << Gesture::RightDoubleClickSelected;
        QTest::newRow("middle double-click the row") << Gesture::MiddleDoubleClickSelected;
    }
    void candidateListKeepsSelection() {
        QFETCH(Gesture, gesture);
        window_test::Window run;
        QString taken;
        QString candidate;
        window_test::OnEntryDialog([&](controls::EntryDialog& d) {
            d.generateButton->click();
            controls::ClickRow(d.candidateList, 4);
            candidate = d.candidateList->rowText(4);
            Perform(d.candidateList, gesture);
            QCOMPARE(d.candidateList->selectedRow(), 4);
            QVERIFY(CurrentIsSelected(d.candidateList));
            QCOMPARE(d.idEdit->text(), QString());   // a double-click where no row is takes nothing
            d.takeCandidateButton->click();
            taken = d.idEdit->text();
            d.cancelButton->click();
        });
        run.controls().addButton->click();
        QVERIFY(!candidate.isEmpty());
        QCOMPARE(taken, candidate);
    }

    // Up and Down bring the moved entry into view, as a list box always shows
    // its selection, also when the wheel scrolled it out of sight before.
    void movedEntryComesIntoView_data() {
        QTest::addColumn<int>("first");     // the row selected, shown at the start
        QTest::addColumn<int>("notches");   // of the wheel, then: the row out of sight
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("moved");   // the row it is on after the command
        QTest::newRow("above the view, Down") << 3 << 10 << Command::Down << 4;
        QTest::newRow("above the view, Up") << 3 << 10 << Command::Up << 2;
        QTest::newRow("below the view, Down") << 25 << -10 << Command::Down << 26;
        QTest::newRow("below the view, Up") << 25 << -10 << Command::Up << 24;
    }
    void movedEntryComesIntoView() {
        QFETCH(int, first);
        QFETCH(int, notches);
        QFETCH(Command, command);
        QFETCH(int, moved);
        ShownMain main(30);
        QVERIFY(QTest::qWaitForWindowActive(main.run.window.get()));
        const controls::Main& m = main.m;
        m.itemList->scrollTo(m.itemList->model()->index(first, 0));
        controls::ClickRow(m.itemList, first);
        QCOMPARE(m.itemList->selectedRow(), first);
        const QString item = m.itemList->rowText(first);
        TurnWheel(m.itemList, notches);
        QVERIFY(!RowInView(m.itemList, first));

        (command == Command::Up ? m.upButton : m.downButton)->click();
        QCOMPARE(m.itemList->selectedRow(), moved);
        QCOMPARE(m.itemList->rowText(moved), item);
        QCOMPARE(m.idLabel->text(), kIds[first % 3]);
        QVERIFY(RowInView(m.itemList, moved));
    }

    // With nothing selected, the first Down or Up selects the first row, with
    // one entry or several, at start-up and after the program cleared the
    // selection; the ID shows at once.
    void firstMoveKeySelectsFirstRow_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<Start>("start");
        QTest::addColumn<int>("key");
        QTest::newRow("start, Down") << 3 << Start::Focused << int(Qt::Key_Down);
        QTest::newRow("start, Up") << 3 << Start::Focused << int(Qt::Key_Up);
        QTest::newRow("one entry, Down") << 1 << Start::Focused << int(Qt::Key_Down);
        QTest::newRow("one entry, Up") << 1 << Start::Focused << int(Qt::Key_Up);
        QTest::newRow("cleared, Down") << 3 << Start::ProgramCleared << int(Qt::Key_Down);
        QTest::newRow("cleared, Up") << 3 << Start::ProgramCleared << int(Qt::Key_Up);
    }
    void firstMoveKeySelectsFirstRow() {
        QFETCH(int, count);
        QFETCH(Start, start);
        QFETCH(int, key);
        ShownMain main(count);
        QVERIFY(QTest::qWaitForWindowActive(main.run.window.get()));
        const controls::Main& m = main.m;
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m.itemList));
        if (start == Start::ProgramCleared) {
            QTest::keyClick(m.itemList, Qt::Key_End);   // End with nothing selected: the last row
            QCOMPARE(m.itemList->selectedRow(), count - 1);
            m.itemList->clearSelection();
        }
        QCOMPARE(m.itemList->selectedRow(), -1);
        QVERIFY(CurrentIsSelected(m.itemList));

        QTest::keyClick(m.itemList, Qt::Key(key));
        QCOMPARE(m.itemList->selectedRow(), 0);
        QVERIFY(CurrentIsSelected(m.itemList));
        QCOMPARE(m.idLabel->text(), kIds[0]);
        if (count > 1) {
            QTest::keyClick(m.itemList, Qt::Key_Down);
            QCOMPARE(m.itemList->selectedRow(), 1);
            QCOMPARE(m.idLabel->text(), kIds[1]);
        }
    }

    // With nothing selected, the right or middle button on a row neither selects
    // it nor makes it current: the first Down still selects the first row.
    void otherButtonsSelectNothing_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    void otherButtonsSelectNothing() {
        QFETCH(int, button);
        ShownMain main(3);
        QVERIFY(QTest::qWaitForWindowActive(main.run.window.get()));
        const controls::Main& m = main.m;
        QSignalSpy doubleClicks(m.itemList, &widgets::ListBox::rowDoubleClicked);
        QTest::mouseClick(m.itemList->viewport(), Qt::MouseButton(button), {},
                          RowCentre(m.itemList, 2));
        QTest::mouseDClick(m.itemList->viewport(), Qt::MouseButton(button), {},
                           RowCentre(m.itemList, 2));
        QCOMPARE(m.itemList->selectedRow(), -1);
        QVERIFY(CurrentIsSelected(m.itemList));
        QCOMPARE(m.idLabel->text(), QString());
        QCOMPARE(doubleClicks.count(), 0);
        QTest::keyClick(m.itemList, Qt::Key_Down);
        QCOMPARE(m.itemList->selectedRow(), 0);
        QCOMPARE(m.idLabel->text(), kIds[0]);
    }

    // The candidate list after a text field took the focus (which drops its
    // selection): back in the list, Down selects the first candidate.
    void candidateListAfterFieldTookFocus() {
        window_test::Window run;
        int selectedAfterDown = -2;
        window_test::OnEntryDialog([&](controls::EntryDialog& d) {
            d.generateButton->click();
            controls::ClickRow(d.candidateList, 6);
            d.idEdit->setFocus(Qt::TabFocusReason);
            QCOMPARE(d.candidateList->selectedRow(), -1);
            QVERIFY(CurrentIsSelected(d.candidateList));
            d.candidateList->setFocus(Qt::TabFocusReason);
            QVERIFY(CurrentIsSelected(d.candidateList));
            QTest::keyClick(d.candidateList, Qt::Key_Down);
            selectedAfterDown = d.candidateList->selectedRow();
            QVERIFY(CurrentIsSelected(d.candidateList));
            d.cancelButton->click();
        });
        run.controls().addButton->click();
        QCOMPARE(selectedAfterDown, 0);
    }

    // The click is raised for every change of the selection, with the selected
    // row (-1 when the program cleared it), and for nothing else.
    void clickFollowsSelection() {
        ShownMain main(3);
        QVERIFY(QTest::qWaitForWindowActive(main.run.window.get()));
        widgets::ListBox* list = main.m.itemList;
        QSignalSpy clicks(list, &widgets::ListBox::rowClicked);
        auto rows = [&clicks] {
            QList<int> seen;
            for (const QList<QVariant>& args : std::as_const(clicks)) seen << args.at(0).toInt();
            clicks.clear();
            return seen;
        };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 2));
        QCOMPARE(rows(), QList<int>{2});
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(rows(), QList<int>{1});
        for (Gesture g :
             {Gesture::ClickBelow, Gesture::DoubleClickBelow, Gesture::CtrlClickSelected,
              Gesture::CtrlSpaceSelected, Gesture::RightClickOther, Gesture::RightDoubleClickOther,
              Gesture::MiddleClickOther, Gesture::RightDoubleClickSelected,
              Gesture::MiddleDoubleClickSelected})
            Perform(list, g);
        QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);   // moves the selection too
        QCOMPARE(rows(), QList<int>{0});
        list->clearSelection();
        QCOMPARE(rows(), QList<int>{-1});
        QVERIFY(CurrentIsSelected(list));
    }

    // The copy keys put nothing on the clipboard in either list: not the item
    // name in the main list (a user pressing Ctrl+C there means the ID, which
    // only 「Copy」 and the ID label copy), and not a candidate, which would
    // go there without its secret mark.
    void copyKeysCopyNothing_data() {
        QTest::addColumn<bool>("candidates");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (bool candidates : {false, true}) {
            const char* list = candidates ? "candidate list" : "main list";
            QTest::addRow("%s, Ctrl+C", list)
                << candidates << int(Qt::Key_C) << int(Qt::ControlModifier);
            QTest::addRow("%s, Ctrl+Insert", list)
                << candidates << int(Qt::Key_Insert) << int(Qt::ControlModifier);
        }
    }
    void copyKeysCopyNothing() {
        SKIP_UNDER_WINE("the clipboard is found empty after a copy key");
        QFETCH(bool, candidates);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // A copy key where the tests run, or the row would prove nothing.
        QVERIFY(QKeySequence::keyBindings(QKeySequence::Copy)
                    .contains(QKeySequence(
                        QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key)))));
        QClipboard* clipboard = QGuiApplication::clipboard();
        const auto pressCopy = [&](widgets::ListBox* list, int row) {
            controls::ClickRow(list, row);
            QCOMPARE(list->selectedRow(), row);
            clipboard->setText(QStringLiteral("before"));
            QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(clipboard->text(), QStringLiteral("before"));
        };
        ShownMain main(3);
        QVERIFY(QTest::qWaitForWindowActive(main.run.window.get()));
        if (!candidates) {
            pressCopy(main.m.itemList, 1);
            QCOMPARE(main.m.idLabel->text(), kIds[1]);
            return;
        }
        bool pressed = false;
        window_test::OnEntryDialog([&](controls::EntryDialog& d) {
            d.generateButton->click();
            pressCopy(d.candidateList, 3);
            pressed = true;
            d.cancelButton->click();
        });
        main.m.addButton->click();
        QVERIFY(pressed);
    }

    // Ten 99-character candidates: cut at the right edge, no horizontal scroll
    // bar, and no key scrolls sideways.
    void longRowsAreCut() {
        window_test::Window run;
        bool checked = false;
        window_test::OnEntryDialog([&](controls::EntryDialog& d) {
            controls::Retype(d.lengthEdit, QStringLiteral("99"));
            d.generateButton->click();
            widgets::ListBox* list = d.candidateList;
            QCOMPARE(list->rowText(0).size(), 99);
            QVERIFY(QFontMetrics(list->font()).horizontalAdvance(list->rowText(0)) >
                    list->viewport()->width());
            QVERIFY(!list->horizontalScrollBar()->isVisible());
            controls::ClickRow(list, 3);
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_Left, Qt::Key_Right})
                QTest::keyClick(list, key);
            QCOMPARE(list->horizontalScrollBar()->value(), 0);
            QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
            QVERIFY(!list->horizontalScrollBar()->isVisible());
            QCOMPARE(list->visualRect(list->model()->index(3, 0)).left(), 0);
            checked = true;
            d.cancelButton->click();
        });
        run.controls().addButton->click();
        QVERIFY(checked);
    }

    // A very long item name costs no more than what its row shows: the list
    // with a 16-million-character name appears and draws as fast as any, and
    // looks exactly as with the name cut to its first hundred characters.
    void longNameCostsOnlyItsRow() {
        const QString name = QStringLiteral("とても長い項目名 gjpqy ") + QString(16 << 20, u'x');
        QImage shown[2];
        qint64 took[2] = {0, 0};
        for (int cut = 0; cut < 2; ++cut) {
            window_test::Window run;
            run.entries.reset({Entry{QStringLiteral("銀行"), QStringLiteral("b-1")},
                               Entry{cut ? name.left(100) : name, QStringLiteral("l-2")},
                               Entry{QStringLiteral("メール"), QStringLiteral("m-3")}});
            QElapsedTimer timer;
            timer.start();
            run.window->showWithFocusInList();
            QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
            const controls::Main m = run.controls();
            controls::ClickRow(m.itemList, 1);
            // Drawn active both times (where other programs' windows come
            // and go, a selected row is drawn in another colour otherwise).
            QVERIFY(QTest::qWaitForWindowActive(run.window.get()));
            shown[cut] = m.itemList->grab().toImage();
            took[cut] = timer.elapsed();
            QCOMPARE(m.idLabel->text(), QStringLiteral("l-2"));
            QCOMPARE(run.entries.at(1).item.size(), cut ? 100 : name.size());   // kept whole
        }
        QCOMPARE(shown[0], shown[1]);
        QVERIFY2(took[0] < 2000 + 4 * took[1],
                 qPrintable(
                     QStringLiteral("%1 ms, %2 ms with the name cut").arg(took[0]).arg(took[1])));
    }

    // Rows of one height look exactly like rows each measured on its own, also
    // when the first row is short, and a click at the right end of a long row
    // selects it.
    void uniformRowsLookTheSame() {
        QStringListModel model({QStringLiteral("a"),
                                QStringLiteral("項目名の長い行がここから先も続いていく"),
                                QStringLiteral("gjpqy ぎゃ"), QStringLiteral("中")});
        QWidget window;
        widgets::ListBox uniform(&window);
        widgets::ListBox measured(&window);
        measured.setUniformItemSizes(false);
        for (widgets::ListBox* list : {&uniform, &measured}) {
            list->setGeometry(0, 0, 185, 112);
            list->setModel(&model);
            list->setSelectedRow(1);
            list->setFocusPolicy(Qt::NoFocus);   // a focus frame on only one would differ
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(uniform.grab().toImage(), measured.grab().toImage());
        const QPoint rightEnd(uniform.viewport()->width() - 2, RowCentre(&uniform, 2).y());
        QTest::mouseClick(uniform.viewport(), Qt::LeftButton, {}, rightEnd);
        QCOMPARE(uniform.selectedRow(), 2);
    }

    // The candidate list shows its ten rows without scrolling and the main list
    // whole rows only: each list's inside is a whole number of rows.
    void rowsFillTheLists() {
        ShownMain main(20);
        widgets::ListBox* itemList = main.m.itemList;
        QCOMPARE(itemList->viewport()->height() % widgets::kListRowHeight, 0);
        const int whole = itemList->viewport()->height() / widgets::kListRowHeight;
        QCOMPARE(whole, 8);
        QCOMPARE(itemList->visualRect(itemList->model()->index(whole - 1, 0)).bottom(),
                 itemList->viewport()->height() - 1);

        int candidatesShown = 0;
        int scrollRange = -1;
        window_test::OnEntryDialog([&](controls::EntryDialog& d) {
            d.generateButton->click();
            widgets::ListBox* list = d.candidateList;
            const QRect inside = list->viewport()->rect();
            for (int row = 0; row < list->model()->rowCount(); ++row)
                if (inside.contains(list->visualRect(list->model()->index(row, 0))))
                    ++candidatesShown;
            scrollRange = list->verticalScrollBar()->maximum();
            QCOMPARE(inside.height(), 10 * widgets::kListRowHeight);
            d.cancelButton->click();
        });
        main.m.addButton->click();
        QCOMPARE(candidatesShown, 10);
        QCOMPARE(scrollRange, 0);
    }

    // What a row shows is never cut: the ink of each row, as the list draws
    // it, is as tall as in a list whose rows are three times as high, for the
    // ID alphabet, the full-width letters that reach a pixel deeper and the
    // kana whose voicing marks reach a pixel higher (this runs at one scale
    // and two). Only a row that holds both a deepest descender and a highest
    // voicing mark is taller than a row: it keeps the descender, and the mark
    // may lose its top pixel's row, a light fringe.
    void rowsShowTheirWholeInk_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fringe");   // pixel rows (device pixels) a row may lose
        QString alphabet;
        for (char c = '!'; c <= '~'; ++c) alphabet += QLatin1Char(c);
        QTest::newRow("ID alphabet") << alphabet << 0;
        QTest::newRow("descenders") << QStringLiteral("gjpqy_ Dly") << 0;
        QTest::newRow("full-width descenders") << QStringLiteral("Ｇｍａｉｌ ｇｊｙｐｑ") << 0;
        QTest::newRow("voicing marks") << QStringLiteral("ダぽガ ぎゃ") << 0;
        QTest::newRow("item names") << QStringLiteral("ネット銀行 ぎゃ「社内」（動画）・ー") << 0;
        QTest::newRow("both") << QStringLiteral("ガｇ") << 1;
    }
    void rowsShowTheirWholeInk() {
        QFETCH(QString, text);
        QFETCH(int, fringe);
        // The ink rows of the middle one of three rows.
        const auto inkHeight = [](widgets::ListBox* list) {
            const QImage image = list->viewport()->grab().toImage();
            const qreal ratio = image.devicePixelRatio();
            const QRect row = list->visualRect(list->model()->index(1, 0));
            int first = -1, last = -1;
            for (int y = qRound(row.top() * ratio); y < qRound((row.bottom() + 1) * ratio); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 250) {
                        if (first < 0) first = y;
                        last = y;
                        break;
                    }
            return first < 0 ? 0 : last - first + 1;
        };
        QStringListModel model({QStringLiteral("a"), text, QStringLiteral("a")});
        QWidget window;
        widgets::ListBox list(&window);
        widgets::ListBox tall(&window);
        tall.setStyleSheet(
            QStringLiteral("QListView::item { height: %1px; }").arg(3 * widgets::kListRowHeight));
        for (widgets::ListBox* each : {&list, &tall}) {
            each->setModel(&model);
            each->setFocusPolicy(Qt::NoFocus);
        }
        list.setGeometry(0, 0, 600, 3 * widgets::kListRowHeight + 4);
        tall.setGeometry(0, 60, 600, 9 * widgets::kListRowHeight + 4);
        window.resize(600, 60 + 9 * widgets::kListRowHeight + 4);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int whole = inkHeight(&tall);
        QVERIFY(whole > 0);
        QVERIFY2(inkHeight(&list) >= whole - fringe,
                 qPrintable(QStringLiteral("%1 of %2 pixels").arg(inkHeight(&list)).arg(whole)));
    }

    // The rows' face fits a row: its whole line, and the ink of what the lists
    // hold is no taller than a row (each row places its baseline so that its
    // ink stays inside). The ID alphabet fits; the kana's voicing marks and
    // small letters together may reach one pixel further (a light fringe, the
    // face's own design), no more.
    void faceFitsRow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("above");   // pixels of ink allowed beyond the row
        QString alphabet;
        for (char c = '!'; c <= '~'; ++c) alphabet += QLatin1Char(c);
        QTest::newRow("ID alphabet") << alphabet << 0;
        QString kana;
        for (char16_t c = u'ぁ'; c <= u'ゖ'; ++c) kana += QChar(c);
        for (char16_t c = u'ァ'; c <= u'ヺ'; ++c) kana += QChar(c);
        QTest::newRow("kana") << kana << 1;
        QTest::newRow("item names")
            << QStringLiteral("ネット銀行 図書館カード「社内」（動画配信）・ー〜、。") << 0;
    }
    void faceFitsRow() {
        QFETCH(QString, text);
        QFETCH(int, above);
        ShownMain main(1);
        const widgets::ListBox* list = main.m.itemList;   // both lists are list boxes of one face
        const int row = widgets::kListRowHeight;
        const QFontMetricsF fm(list->font());
        QVERIFY2(fm.height() <= row, qPrintable(QStringLiteral("line %1 px").arg(fm.height())));
        QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), row);

        // The text drawn in the middle one of three rows.
        QImage image(int(fm.horizontalAdvance(text)) + 4, 3 * row, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(list->font());
        painter.setPen(Qt::black);
        painter.drawText(QPointF(2, row + (row - fm.height()) / 2 + fm.ascent()), text);
        painter.end();
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 255) {
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
        QVERIFY2(bottom - top + 1 <= row + above,
                 qPrintable(QStringLiteral("ink %1 px high").arg(bottom - top + 1)));
    }
};

VANDOREL_TEST_MAIN(TestListBox)
#include "tst_list_box.moc"
