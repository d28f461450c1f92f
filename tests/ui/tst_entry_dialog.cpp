// The entry dialog driven through its real widgets: its window, register and its
// messages, cancel and the close box, taking a candidate, focus, the keyboard,
// and what one opening leaves for the next.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <array>

#include "core/stored_settings.h"
#include "resources/texts.h"
#include "support/main_window_alone.h"
#include "support/modal.h"
#include "support/test_main.h"
#include "support/wine.h"

using modal::Message;

namespace {

// The window title is what shows the dialog's mode; window() and result() check it against these
// two.
const QString kAdd = QStringLiteral("Vandorel 追加登録");
const QString kChange = QStringLiteral("Vandorel 変更登録");

// Goes through the data tables as an int and is cast back with Close(how), so those columns need
// no type of their own.
enum class Close { Register, Cancel, CloseBox };

// Closes the open dialog one of the three ways; Register needs both fields filled.
void CloseDialog(controls::EntryDialog& d, Close how) {
    switch (how) {
    case Close::Register: d.registerButton->click(); break;
    case Close::Cancel: d.cancelButton->click(); break;
    // The dialog is asked to close as its title bar's box would ask it, without passing through
    // the cancel button.
    case Close::CloseBox: d.window->close(); break;
    }
}

// Takes 15 twips to the pixel and cuts each of the four numbers on its own: (120, 280, 375, 255)
// gives left 8, top 18, width 25, height 17, with 18.67 cut to 18.
QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

}   // namespace

// The tests work through run, the main window that init makes anew for each data row. Most open
// the dialog through Add or Change and put their checks in the handler, as the dialog exists only
// while that click lasts. A failed check in a handler leaves the handler alone, not the test
// function.
class TestEntryDialog : public QObject {
    Q_OBJECT

private:
    // Several tests replace it halfway to stand for the program started again; what the dialog
    // remembered within the run goes with the old one.
    std::unique_ptr<window_test::Window> run;

    // A main window as a run that found a key file at start opens it: the entry
    // dialog opens at its stored place.
    static MainWindow::Setup KeyFileAtStart() {
        MainWindow::Setup start;
        start.placeEntryDialog = true;
        return start;
    }
    // Collected afresh on each call, so it stays right after run has been replaced. A copy kept
    // across such a change would point at widgets that are gone.
    controls::Main f() const { return run->controls(); }
    // Reads the stored entry, not the list widget, which shows item names.
    QString IdAt(int i) const { return run->entries.at(i).id; }
    // The places as a save writes them into the key file.
    keyfile::Settings Saved() const { return stored_settings::ToKeyFile(run->window->settings()); }
    // Opens the add command with act answering the dialog.
    void Add(std::function<void(controls::EntryDialog&)> act) {
        // The handler is registered before the click because the dialog opens and closes within
        // it. When Add returns, the dialog is done and its effects can be checked.
        window_test::OnEntryDialog(std::move(act));
        f().addButton->click();
    }
    // Selects entry `row` of the main list and opens the change command.
    void Change(int row, std::function<void(controls::EntryDialog&)> act) {
        // The click on the row comes first, as the change command opens nothing without a
        // selection. The row stays selected afterwards, which result() counts on.
        controls::ClickRow(f().itemList, row);
        window_test::OnEntryDialog(std::move(act));
        f().changeButton->click();
    }

private slots:
    // A test that needs other start settings replaces this window as its first step.
    void init() { run = std::make_unique<window_test::Window>(KeyFileAtStart()); }
    void cleanup() {
        // The window goes before the pending answers are discarded, so nothing it owns is still
        // open when the watchdog is asked.
        run.reset();
        modal::DiscardPending();   // answers a failed test left untaken
        QVERIFY2(!modal::WatchdogFired(), "a dialog or message box was left open");
    }

    void window() {
        // All checks of this test sit in the handler and run during the click at its end.
        window_test::OnEntryDialog([this](controls::EntryDialog& d) {
            QWidget* w = d.window;
            QCOMPARE(w->windowTitle(), kAdd);
            QCOMPARE(w->parentWidget(), static_cast<QWidget*>(run->window.get()));
            // 482 by 193 pixels.
            QCOMPARE(w->size(), QSize(7230 / 15, 2895 / 15));
            QVERIFY(!w->windowIcon().isNull());
            QVERIFY(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            QVERIFY(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(w->isModal());

            // One expected control; the loop below checks each row of the table against the live
            // widget.
            struct Control {
                const char* name;
                QWidget* widget;
                // Checked along with the place, because geometry() counts from the parent: the
                // same numbers under another parent would be another spot.
                QWidget* parent;
                // Written in twips in the table, but TwipsRect has already made pixels of it, so
                // it compares directly with geometry().
                QRect twips;
                // Empty for controls without a text, such as the candidate list and the spin
                // control.
                QString caption;
            };
            const Control controls[] = {
                {"itemLabel", controls::Find<QLabel>(w, "itemLabel"), w,
                 TwipsRect(120, 280, 375, 255), QStringLiteral("項目")},
                {"itemEdit", d.itemEdit, w, TwipsRect(600, 240, 2775, 270), QString()},
                // Widened to show its four characters whole.
                {"idLabel", controls::Find<QLabel>(w, "idLabel"), w, TwipsRect(120, 760, 480, 255),
                 QStringLiteral(" Ｉ Ｄ")},
                {"idEdit", d.idEdit, w, TwipsRect(600, 720, 2775, 270), QString()},
                {"registerButton", d.registerButton, w, TwipsRect(1320, 1200, 1335, 375),
                 QStringLiteral("登録")},
                {"takeCandidateButton", d.takeCandidateButton, w, TwipsRect(3600, 680, 495, 375),
                 QStringLiteral("<<")},
                // Ten whole rows of the list face and the border (1860 twips held ten
                // rows of a shorter face).
                {"candidateList", d.candidateList, w, TwipsRect(4320, 240, 2775, 2010), QString()},
                {"generateButton", d.generateButton, w, TwipsRect(4320, 2280, 1335, 375),
                 QStringLiteral("I D 生成")},
                {"cancelButton", d.cancelButton, w, TwipsRect(5760, 2280, 1335, 375),
                 QStringLiteral("キャンセル")},
                {"generatorFrame", d.generatorFrame, w, TwipsRect(120, 1680, 3975, 1095),
                 QStringLiteral(" I D 生成オプション")},
                {"upperCheck", d.upperCheck, d.generatorFrame, TwipsRect(240, 360, 1095, 180),
                 QStringLiteral("英大文字")},
                // At client 1560, 2040; 360, 2400; 1560, 2400 (checked below).
                {"lowerCheck", d.lowerCheck, d.generatorFrame, TwipsRect(1440, 360, 1095, 180),
                 QStringLiteral("英小文字")},
                {"digitCheck", d.digitCheck, d.generatorFrame, TwipsRect(240, 720, 855, 180),
                 QStringLiteral("数字")},
                {"symbolCheck", d.symbolCheck, d.generatorFrame, TwipsRect(1440, 720, 855, 180),
                 QStringLiteral("記号")},
                {"lengthEdit", d.lengthEdit, d.generatorFrame, TwipsRect(2640, 675, 375, 270),
                 QStringLiteral("8")},
                {"lengthSpin", d.lengthSpin, d.generatorFrame, TwipsRect(3000, 675, 240, 270),
                 QString()},
                {"lengthLabel", controls::Find<QLabel>(w, "lengthLabel"), d.generatorFrame,
                 TwipsRect(3360, 720, 360, 180), QStringLiteral("字数")},
            };
            for (const Control& c : controls) {
                // The object name is passed as the message, so a failure tells which row of the
                // table it was.
                QVERIFY2(c.widget, c.name);
                QVERIFY2(c.widget->parentWidget() == c.parent, c.name);
                QVERIFY2(c.widget->geometry() == c.twips, c.name);
                // Stays empty when none of the casts below fits, which is what the table expects
                // of the list and the spin control.
                QString caption;
                if (auto* l = qobject_cast<QLabel*>(c.widget)) caption = l->text();
                else if (auto* b = qobject_cast<QAbstractButton*>(c.widget)) caption = b->text();
                else if (auto* e = qobject_cast<QLineEdit*>(c.widget)) caption = e->text();
                else if (auto* g = qobject_cast<QGroupBox*>(c.widget)) caption = g->title();
                QVERIFY2(caption == c.caption, c.name);
            }
            // The four boxes show inside the frame as a grid of two rows, and a
            // screen reader finds them in its group.
            const std::pair<QCheckBox*, QRect> inClient[] = {
                {d.upperCheck, TwipsRect(360, 2040, 1095, 180)},
                {d.lowerCheck, TwipsRect(1560, 2040, 1095, 180)},
                {d.digitCheck, TwipsRect(360, 2400, 855, 180)},
                {d.symbolCheck, TwipsRect(1560, 2400, 855, 180)}};
            // Ties the frame's coordinates to the window's: the frame at (120, 1680) and the
            // upper-case box at (240, 360) within it make (360, 2040), or pixel (24, 136).
            for (const auto& [check, client] : inClient) {
                QCOMPARE(QRect(check->mapTo(w, QPoint(0, 0)), check->size()), client);
                // childAt gives the widget found at that point, so this fails if the frame or a
                // neighbour covers the box.
                QCOMPARE(w->childAt(client.center()), check);
            }
            QVERIFY(d.upperCheck->isChecked() && d.lowerCheck->isChecked() &&
                    d.digitCheck->isChecked());
            QVERIFY(!d.symbolCheck->isChecked());
            // Candidates appear when the generate button is pressed, not on opening.
            QVERIFY(d.candidateList->model()->rowCount() == 0);
            QCOMPARE(d.candidateList->selectionMode(), QAbstractItemView::SingleSelection);
            QVERIFY(d.lengthEdit->alignment() & Qt::AlignRight);
            QVERIFY(!d.lengthEdit->testAttribute(Qt::WA_InputMethodEnabled));
            // In a Qt dialog a default or auto-default button is pressed by Enter, which
            // enterAndEscDoNothing rules out for this one.
            for (QPushButton* b :
                 {d.registerButton, d.cancelButton, d.generateButton, d.takeCandidateButton})
                QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->text()));

            // Focus order: from the item field through every control and back.
            const QList<QWidget*> order = {d.itemEdit,      d.idEdit,         d.registerButton,
                                           d.candidateList, d.generateButton, d.takeCandidateButton,
                                           d.upperCheck,    d.lowerCheck,     d.digitCheck,
                                           d.symbolCheck,   d.lengthEdit,     d.cancelButton,
                                           d.lengthSpin};
            QCOMPARE(w->focusWidget(), static_cast<QWidget*>(d.itemEdit));
            // Thirteen controls and thirteen Tabs: the last step has i = 13, and 13 % 13 = 0
            // expects the item field again, so the round is shown to close.
            for (int i = 1; i <= order.size(); ++i) {
                QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
                QCOMPARE(w->focusWidget(), order[i % order.size()]);
            }
            d.cancelButton->click();
        });
        // Opens the dialog, and so runs the checks above; it returns once the handler's cancel has
        // closed it.
        f().addButton->click();
    }

    // Register's checks. An empty text is the only one the messages name; a text of
    // blanks counts as filled. What the key file cannot keep is refused too.
    void registerChecks_data() {
        // A row with a message expects the dialog to refuse and stay open; one without expects the
        // entry to be stored.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");   // empty: registered

        QTest::newRow("both empty") << ""
                                    << ""
                                    << "項目、IDとも設定されていません。";
        QTest::newRow("item empty") << ""
                                    << "abc"
                                    << "項目が設定されていません。";
        QTest::newRow("ID empty") << "メール"
                                  << ""
                                  << "IDが設定されていません。";
        // An item made of blanks is taken, while an ID of blanks is refused below: blanks are not
        // among the characters an ID may have.
        QTest::newRow("item of blanks") << "   "
                                        << "abc"
                                        << "";
        // Holds the two ends of the permitted range, ! and ~, along with the signs between them.
        QTest::newRow("every ID character") << "全部"
                                            << "!~azAZ09\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}"
                                            << "";
        QTest::newRow("ID of blanks") << "メール"
                                      << "   " << text::BadIdChars;
        QTest::newRow("ID with a blank") << "メール"
                                         << "ab cd" << text::BadIdChars;
        QTest::newRow("ID full-width") << "メール"
                                       << "ａｂｃ" << text::BadIdChars;
        QTest::newRow("ID Japanese") << "メール"
                                     << "パスワード" << text::BadIdChars;
        QTest::newRow("ID with a tab") << "メール"
                                       << "ab\tcd" << text::BadIdChars;
        // The character at the end has no code in CP932, so the name could not be written.
        QTest::newRow("item CP932 lacks") << "メール😀"
                                          << "abc" << text::BadItemName;
        QTest::newRow("item with a line break") << "メー\nル"
                                                << "abc" << text::BadItemName;
        // These signs do exist in CP932 and have to pass, unlike the one two rows up.
        QTest::newRow("item of CP932's own signs") << "①～－∥"
                                                   << "abc"
                                                   << "";
        // Shows that neither field cuts a long text: registerChecks compares the stored item and
        // ID whole.
        QTest::newRow("100000 pasted characters each")
            << QString(100000, u'長') << QString(100000, u'x') << "";
    }
    void registerChecks() {
        QFETCH(QString, item);
        QFETCH(QString, id);
        QFETCH(QString, message);
        // Gives the refused cases something to find unchanged, and puts a registered entry at row
        // 1.
        window_test::AddEntry(f(), QStringLiteral("既存"), QStringLiteral("old"));

        Message seen;
        // Noted in the handler and checked after it, so that a handler which never ran fails the
        // test as well.
        bool stayedOpen = false;
        Add([&](controls::EntryDialog& d) {
            // A line break cannot be typed; it comes in by pasting.
            d.itemEdit->setText(item);
            // Set directly, like the item, so that texts no keyboard could enter reach the check
            // as they stand.
            d.idEdit->setText(id);
            d.generateButton->click();
            // A selected candidate is needed here to see that a refusal takes the selection away
            // but leaves the ten candidates.
            controls::ClickRow(d.candidateList, 4);
            QCOMPARE(d.candidateList->selectedRow(), 4);
            // Registered before the button is pressed, since the message box opens within that
            // click. Where none is expected no answer is registered, so none is left over.
            if (!message.isEmpty()) modal::AcceptMessageBox(&seen);
            d.registerButton->click();
            // The entry was registered and the dialog has closed; the checks below apply to a
            // refusal.
            if (message.isEmpty()) return;
            stayedOpen = d.window->isVisible();
            QCOMPARE(d.itemEdit->text(), item);
            QCOMPARE(d.idEdit->text(), id);
            QCOMPARE(d.candidateList->selectedRow(), -1);   // cleared first
            QCOMPARE(d.candidateList->model()->rowCount(), 10);
            QCOMPARE(controls::Rows(f().itemList), QStringList{"既存"});
            d.cancelButton->click();
        });
        if (message.isEmpty()) {
            // The stored item is compared whole, since the list check that follows sees no more
            // than its first characters.
            QCOMPARE(window_test::Items(run->entries), (QStringList{"既存", item}));
            // The list shows at most kShownCharacters of a name: the row for 100000 characters is
            // cut there, while the entry keeps them all.
            QCOMPARE(controls::Rows(f().itemList).value(1), item.left(EntryList::kShownCharacters));
            QCOMPARE(IdAt(1), id);
            QCOMPARE(f().idLabel->text(), id);
        } else {
            // The box is checked out here, so a missing message fails the test function itself.
            QVERIFY(seen.shown);
            QCOMPARE(seen.text, message);
            QCOMPARE(seen.title, QStringLiteral("Vandorel"));
            QCOMPARE(seen.icon, QMessageBox::Warning);
            QVERIFY(stayedOpen);
            QCOMPARE(controls::Rows(f().itemList), QStringList{"既存"});
            QCOMPARE(IdAt(0), QStringLiteral("old"));
        }
    }

    // The result each way the dialog closes, in both modes.
    void result_data() {
        QTest::addColumn<bool>("change");
        // Holds a Close value as a number.
        QTest::addColumn<int>("how");
        QTest::newRow("add, register") << false << int(Close::Register);
        QTest::newRow("add, cancel") << false << int(Close::Cancel);
        QTest::newRow("add, close box") << false << int(Close::CloseBox);
        QTest::newRow("change, register") << true << int(Close::Register);
        QTest::newRow("change, cancel") << true << int(Close::Cancel);
        QTest::newRow("change, close box") << true << int(Close::CloseBox);
    }
    void result() {
        QFETCH(bool, change);
        QFETCH(int, how);
        // Skipped in change mode alone: in add mode the field is empty and its selected text
        // equals its text anyway. The macro is an if without braces, so an else added after this
        // line would pair with the one inside it.
        if (change) SKIP_UNDER_WINE("the item field's text is not selected when the dialog opens");
        // Two entries, so that the changed one at row 0 is not the one the last add left selected.
        window_test::AddEntry(f(), QStringLiteral("銀行"), QStringLiteral("bank1"));
        window_test::AddEntry(f(), QStringLiteral("メール"), QStringLiteral("mail1"));
        const auto act = [&](controls::EntryDialog& d) {
            QCOMPARE(d.window->windowTitle(), change ? kChange : kAdd);
            QCOMPARE(d.itemEdit->text(), change ? QStringLiteral("銀行") : QString());
            QCOMPARE(d.idEdit->text(), change ? QStringLiteral("bank1") : QString());
            // The item field has the focus with its whole text selected.
            QCOMPARE(d.window->focusWidget(), static_cast<QWidget*>(d.itemEdit));
            // In add mode this compares two empty texts; the change rows are the ones that show
            // the selection.
            QCOMPARE(d.itemEdit->selectedText(), d.itemEdit->text());
            controls::Retype(d.itemEdit, QStringLiteral("新しい名前"));
            // Both fields are filled before closing, so a cancel has something to throw away and
            // Register has nothing to refuse.
            controls::Retype(d.idEdit, QStringLiteral("new-ID"));
            CloseDialog(d, Close(how));
        };
        if (change) Change(0, act);
        else Add(act);

        const bool registered = Close(how) == Close::Register;
        QStringList items{"銀行", "メール"};
        QStringList ids{"bank1", "mail1"};
        // The expected lists start as the two entries and are altered for Register alone: a change
        // replaces row 0, an add appends. The other two ways must leave them as they were.
        if (registered && change) {
            items[0] = QStringLiteral("新しい名前");
            ids[0] = QStringLiteral("new-ID");
        } else if (registered) {
            items << QStringLiteral("新しい名前");
            ids << QStringLiteral("new-ID");
        }
        QCOMPARE(controls::Rows(f().itemList), items);
        QCOMPARE(window_test::Ids(run->entries), ids);
        // The selection: the new entry after an add, else where it was.
        const int selected = registered && !change ? 2 : change ? 0 : 1;
        // Row 2 after a registered add; row 1 after an abandoned one, where the second AddEntry
        // left it; row 0 in change mode, where Change clicked.
        QCOMPARE(f().itemList->selectedRow(), selected);
        QCOMPARE(f().idLabel->text(), ids[selected]);
    }

    // A name is no key: the second entry neither replaces the first nor is refused, and each keeps
    // its own ID in the order added.
    void duplicateName() {
        window_test::AddEntry(f(), QStringLiteral("メール"), QStringLiteral("first"));
        window_test::AddEntry(f(), QStringLiteral("メール"), QStringLiteral("second"));
        QCOMPARE(controls::Rows(f().itemList), (QStringList{"メール", "メール"}));
        QCOMPARE(window_test::Ids(run->entries), (QStringList{"first", "second"}));
    }

    // The list holds at most 32767 entries: the 32767th is added, the next refused;
    // changing an entry of the full list adds nothing and is registered.
    void fullList() {
        // Put in directly up to one short of the limit, as opening the dialog 32766 times would
        // take far too long. The last place is then filled through the dialog.
        keyfile::Entries entries;
        for (int i = 0; i < 32766; ++i)
            entries.append({QStringLiteral("項目%1").arg(i), QStringLiteral("x")});
        run->entries.reset(entries);
        window_test::AddEntry(f(), QStringLiteral("最後"), QStringLiteral("last"));
        QCOMPARE(run->entries.count(), 32767);
        // Rows count from 0, so the 32767th entry is row 32766.
        QCOMPARE(IdAt(32766), QStringLiteral("last"));

        Message seen;
        Add([&](controls::EntryDialog& d) {
            controls::Retype(d.itemEdit, QStringLiteral("あふれ"));
            controls::Retype(d.idEdit, QStringLiteral("over"));
            modal::AcceptMessageBox(&seen);
            d.registerButton->click();
            // The refusal leaves the dialog open with what was typed, so the user loses nothing.
            QVERIFY(d.window->isVisible());
            QCOMPARE(d.itemEdit->text(), QStringLiteral("あふれ"));
            QCOMPARE(d.idEdit->text(), QStringLiteral("over"));
            d.cancelButton->click();
        });
        // The number in the message is the key file's own limit, the same one the list is held to.
        QCOMPARE(seen.text, text::ListFull.arg(keyfile::kMaxEntries));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        // Checked again after the refused add and its cancel: the count has not moved past the
        // limit.
        QCOMPARE(run->entries.count(), 32767);
        QCOMPARE(f().itemList->rowText(32766), QStringLiteral("最後"));

        // Expected to stay unfilled. It is there so that a wrong refusal can be reported with its
        // text.
        Message refused;
        bool closed = false;
        Change(32766, [&](controls::EntryDialog& d) {
            controls::Retype(d.itemEdit, QStringLiteral("変えた"));
            controls::Retype(d.idEdit, QStringLiteral("changed"));
            // Registered although no box should come: if one did, it would be answered and the
            // test could go on to say so.
            modal::AcceptMessageBox(&refused);
            d.registerButton->click();
            closed = !d.window->isVisible();
            // Ends the dialog even when registering failed, so that the click which opened it can
            // return.
            if (!closed) d.cancelButton->click();
            // Takes back the answer for the box that did not come, so it is not left waiting after
            // this dialog.
            modal::DiscardPending();
        });
        QVERIFY2(!refused.shown, qPrintable(refused.text));
        QVERIFY(closed);
        QCOMPARE(run->entries.count(), 32767);
        QCOMPARE(f().itemList->rowText(32766), QStringLiteral("変えた"));
        QCOMPARE(IdAt(32766), QStringLiteral("changed"));
    }

    // What one opening leaves for the next: the generator's options, the length
    // (8 for an empty or unusable field) and the position; never the candidates.
    void remembered_data() {
        QTest::addColumn<int>("how");
        // The text left in the length field, and in the next column what the field shows at the
        // next opening.
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("reopened");
        QTest::newRow("register") << int(Close::Register) << "12"
                                  << "12";
        QTest::newRow("cancel") << int(Close::Cancel) << "3"
                                << "3";
        // A zero is a number and comes back as it is; the 8 is for a field that holds no number.
        QTest::newRow("close box") << int(Close::CloseBox) << "0"
                                   << "0";
        QTest::newRow("empty length") << int(Close::Cancel) << ""
                                      << "8";
        QTest::newRow("pasted text") << int(Close::Cancel) << "ab"
                                     << "8";
        // Read as a number, so the zeros in front are gone at the next opening.
        QTest::newRow("pasted leading zeros") << int(Close::Cancel) << "0012"
                                              << "12";
        // Brought down to the largest two-digit number, not cut to its first two digits, which
        // would give 12.
        QTest::newRow("pasted number beyond two digits") << int(Close::Cancel) << "12345"
                                                         << "99";
    }
    void remembered() {
        QFETCH(int, how);
        QFETCH(QString, length);
        QFETCH(QString, reopened);
        // In pixels. Saved() gives twips, 321 * 15 = 4815 and 123 * 15 = 1845, both well within 16
        // bits.
        const QPoint moved(321, 123);
        Add([&](controls::EntryDialog& d) {
            // The state of a first opening, checked so that the clicks below are known to turn one
            // box off and another on.
            QVERIFY(d.upperCheck->isChecked() && d.lowerCheck->isChecked() &&
                    d.digitCheck->isChecked());
            QVERIFY(!d.symbolCheck->isChecked());
            QCOMPARE(d.lengthEdit->text(), QStringLiteral("8"));
            controls::Click(d.upperCheck);
            controls::Click(d.symbolCheck);
            d.lengthEdit->setText(length);   // as typed or pasted
            // Makes candidates, so that the empty list at the next opening shows they were dropped
            // and not just never made.
            d.generateButton->click();
            d.window->move(moved);
            // Needed for the rows that close with Register, which would otherwise be refused and
            // leave the dialog open.
            controls::Retype(d.itemEdit, QStringLiteral("項目"));
            controls::Retype(d.idEdit, QStringLiteral("id"));
            CloseDialog(d, Close(how));
        });
        QCOMPARE(Saved().entryLeft, qint16(moved.x() * 15));
        QCOMPARE(Saved().entryTop, qint16(moved.y() * 15));
        // The second round shows that an opening which is simply cancelled hands on the same
        // values, and that the place does not creep.
        for (int opening = 0; opening < 2; ++opening) {
            Add([&](controls::EntryDialog& d) {
                QVERIFY(!d.upperCheck->isChecked());
                QVERIFY(d.lowerCheck->isChecked() && d.digitCheck->isChecked() &&
                        d.symbolCheck->isChecked());
                QCOMPARE(d.lengthEdit->text(), reopened);
                QCOMPARE(d.candidateList->model()->rowCount(), 0);
                QCOMPARE(d.window->pos(), moved);   // no drift over openings
                d.cancelButton->click();
            });
        }

        // A new run starts from the options the dialog is made with.
        run = std::make_unique<window_test::Window>(KeyFileAtStart());
        // The length and the class boxes are remembered within a run, so the replaced window must
        // show the first state again.
        Add([&](controls::EntryDialog& d) {
            QVERIFY(d.upperCheck->isChecked() && d.lowerCheck->isChecked() &&
                    d.digitCheck->isChecked());
            QVERIFY(!d.symbolCheck->isChecked());
            QCOMPARE(d.lengthEdit->text(), QStringLiteral("8"));
            d.cancelButton->click();
        });
    }

    // Each of the four class boxes comes back as it was left, whatever the others
    // are and however the dialog was closed.
    void rememberedClasses_data() {
        QTest::addColumn<int>("classes");   // bit 0 upper, 1 lower, 2 digits, 3 symbols
        QTest::addColumn<int>("how");
        // In bit order. The array in boxes() and the list of captions in rememberedClasses follow
        // the same order, and the three must stay in step.
        const char* names[] = {"upper", "lower", "digits", "symbols"};
        const std::pair<Close, const char*> ways[] = {{Close::Register, "register"},
                                                      {Close::Cancel, "cancel"},
                                                      {Close::CloseBox, "close box"}};
        // Sixteen sets times three ways of closing make 48 rows. The set 5 has bits 0 and 2, so
        // its rows are named "upper+digits".
        for (int classes = 0; classes < 16; ++classes) {
            QStringList on;
            for (int bit = 0; bit < 4; ++bit)
                if (classes & (1 << bit)) on << QString::fromLatin1(names[bit]);
            const QString set = on.isEmpty() ? QStringLiteral("none") : on.join(QLatin1Char('+'));
            for (const auto& [how, way] : ways)
                QTest::addRow("%s, %s", qPrintable(set), way) << classes << int(how);
        }
    }
    void rememberedClasses() {
        QFETCH(int, classes);
        QFETCH(int, how);
        // Index and bit number agree, so boxes(d)[2] is the box for bit 2, the digits.
        const auto boxes = [](controls::EntryDialog& d) {
            return std::array{d.upperCheck, d.lowerCheck, d.digitCheck, d.symbolCheck};
        };
        Add([&](controls::EntryDialog& d) {
            for (int bit = 0; bit < 4; ++bit) {
                QCheckBox* box = boxes(d)[bit];
                // A click toggles, so a box already in the wanted state is left alone.
                if (box->isChecked() != bool(classes & (1 << bit))) controls::Click(box);
                QCOMPARE(box->isChecked(), bool(classes & (1 << bit)));
            }
            controls::Retype(d.itemEdit, QStringLiteral("項目"));
            controls::Retype(d.idEdit, QStringLiteral("id"));
            CloseDialog(d, Close(how));
        });
        // Gathers the captions of the boxes found ticked, so a failure shows words and not a bit
        // pattern.
        QStringList reopened;
        Add([&](controls::EntryDialog& d) {
            for (QCheckBox* box : boxes(d))
                if (box->isChecked()) reopened << box->text();
            d.cancelButton->click();
        });
        // The captions expected, in the same order as boxes(): for 5 they are text::UpperCase and
        // text::Digits.
        QStringList left;
        for (int bit = 0; bit < 4; ++bit)
            if (classes & (1 << bit))
                left << QStringList{text::UpperCase, text::LowerCase, text::Digits,
                                    text::Symbols}[bit];
        QCOMPARE(reopened, left);
    }

    // Without a key file at start-up the dialog opens where the system puts it, each time.
    void positionWithoutKeyFile() {
        // A default Setup leaves out the placeEntryDialog that KeyFileAtStart sets, and that is
        // the difference this test is about.
        run = std::make_unique<window_test::Window>(MainWindow::Setup{});
        QPoint first;
        Add([&](controls::EntryDialog& d) {
            first = d.window->pos();
            // Moved well away from where it opened, so that reopening at the moved place could not
            // pass for the first one.
            d.window->move(first + QPoint(200, 100));
            d.cancelButton->click();
        });
        // The move is still noted for the next save, even though this run does not use it for
        // opening.
        QCOMPARE(Saved().entryLeft, qint16((first.x() + 200) * 15));
        Add([&](controls::EntryDialog& d) {
            // Back at the first place and not at the moved one, unlike in remembered(), where the
            // dialog follows the move.
            QCOMPARE(d.window->pos(), first);
            d.cancelButton->click();
        });
    }

    // A position beyond 16 bits of twips is kept within them.
    void positionClamped() {
        Add([&](controls::EntryDialog& d) {
            // In twips this is 45000 and -37500, beyond the 16-bit range at both ends.
            d.window->move(3000, -2500);
            d.cancelButton->click();
        });
        // Held at the nearest limit. A plain cast to 16 bits would have wrapped 45000 round to
        // -20536.
        QCOMPARE(Saved().entryLeft, qint16(32767));
        QCOMPARE(Saved().entryTop, qint16(-32768));
    }

    // With the always-on-top option on, the dialog opens topmost, at its place.
    void topmost() {
        MainWindow::Setup start = KeyFileAtStart();
        start.settings.alwaysOnTop = true;
        // Settings hold pixels here: 4500 and 3000 twips are the (300, 200) checked below.
        start.settings.entryDialog = QPoint(4500 / 15, 3000 / 15);
        run = std::make_unique<window_test::Window>(start);
        Add([&](controls::EntryDialog& d) {
            QVERIFY(controls::IsTopmost(d.window));
            QCOMPARE(d.window->pos(), QPoint(300, 200));
            d.cancelButton->click();
        });
        // Changes the option in the running window; the next opening has to follow it without a
        // restart.
        f().alwaysOnTopAction->trigger();   // off
        Add([&](controls::EntryDialog& d) {
            QVERIFY(!controls::IsTopmost(d.window));
            d.cancelButton->click();
        });
    }

    // "<<" and a double-click take the selected candidate, and nothing without one.
    void takeCandidate_data() {
        QTest::addColumn<bool>("doubleClick");
        // The row to use, or -1 for none, which is also the selection expected afterwards.
        QTest::addColumn<int>("row");
        QTest::newRow("<<, row selected") << false << 3;
        QTest::newRow("<<, nothing selected") << false << -1;
        QTest::newRow("double-click on a row") << true << 6;
        QTest::newRow("double-click below the rows") << true << -1;
    }
    void takeCandidate() {
        QFETCH(bool, doubleClick);
        QFETCH(int, row);
        Add([&](controls::EntryDialog& d) {
            controls::Retype(d.itemEdit, QStringLiteral("項目"));
            controls::Retype(d.idEdit, QStringLiteral("typed before"));
            d.generateButton->click();
            // Taken before the candidate is, so that the later check shows the list was neither
            // shortened nor generated anew.
            const QStringList rows = controls::Rows(d.candidateList);
            if (doubleClick) {
                controls::DoubleClickRow(d.candidateList, row);
            } else {
                // With -1 the button is pressed on a fresh list in which nothing has been
                // selected.
                if (row >= 0) controls::ClickRow(d.candidateList, row);
                d.takeCandidateButton->click();
            }
            // A taken candidate replaces the whole text; without one the typed text has to
            // survive.
            QCOMPARE(d.idEdit->text(), row >= 0 ? rows[row] : QStringLiteral("typed before"));
            QCOMPARE(d.itemEdit->text(), QStringLiteral("項目"));
            QCOMPARE(controls::Rows(d.candidateList), rows);
            // Taking does not clear the selection, so the same candidate can be taken again.
            QCOMPARE(d.candidateList->selectedRow(), row);
            d.cancelButton->click();
        });
    }

    // The focus moving into the item or ID field clears the candidate selection and
    // selects the field's whole text, by Tab and by a click alike.
    void focusClearsSelection_data() {
        QTest::addColumn<bool>("idField");
        QTest::addColumn<bool>("byClick");
        QTest::newRow("item field, Tab") << false << false;
        QTest::newRow("item field, click") << false << true;
        QTest::newRow("ID field, Tab") << true << false;
        QTest::newRow("ID field, click") << true << true;
    }
    void focusClearsSelection() {
        QFETCH(bool, idField);
        QFETCH(bool, byClick);
        Add([&](controls::EntryDialog& d) {
            QLineEdit* field = idField ? d.idEdit : d.itemEdit;
            // Both fields get a text, so that selecting the whole of it can be told from selecting
            // nothing.
            d.itemEdit->setText(QStringLiteral("アカウント"));
            d.idEdit->setText(QStringLiteral("user-01"));
            d.generateButton->click();
            // The selection that the focus change has to clear; checked next, so that a click
            // which missed would not pass for a clearing.
            controls::ClickRow(d.candidateList, 2);
            QCOMPARE(d.candidateList->selectedRow(), 2);
            if (byClick) {
                controls::Click(field);
            } else if (idField) {
                // Two steps back from the list in the focus order that window() checks: the
                // register button, then the ID field.
                QTest::keyClick(d.candidateList, Qt::Key_Backtab);   // candidates -> 登録
                QTest::keyClick(d.registerButton, Qt::Key_Backtab);
            } else {
                // The item field is first in the order, so it is reached by going round the end:
                // symbols, length, cancel, spin, then back to the item field.
                d.symbolCheck->setFocus();
                for (QWidget* from :
                     {static_cast<QWidget*>(d.symbolCheck), static_cast<QWidget*>(d.lengthEdit),
                      static_cast<QWidget*>(d.cancelButton), static_cast<QWidget*>(d.lengthSpin)})
                    QTest::keyClick(from, Qt::Key_Tab);
            }
            QCOMPARE(d.window->focusWidget(), static_cast<QWidget*>(field));
            QCOMPARE(d.candidateList->selectedRow(), -1);
            QCOMPARE(field->selectedText(), field->text());
            const QString before = d.idEdit->text();
            // With the selection gone the button has no candidate, which shows that it was really
            // cleared and not just no longer drawn.
            d.takeCandidateButton->click();   // nothing to take now
            QCOMPARE(d.idEdit->text(), before);
            // A typed character replaces the selected text.
            QTest::keyClicks(field, QStringLiteral("x"));
            QCOMPARE(field->text(), QStringLiteral("x"));
            // A later click in the focused field places the caret as usual.
            if (byClick) {
                // The field still has the focus and setText has left nothing selected, so the next
                // click alone decides what is selected.
                field->setText(QStringLiteral("abcdef"));
                QTest::mouseClick(field, Qt::LeftButton, {},
                                  QPoint(field->width() - 4, field->height() / 2));
                // The whole text is selected when the focus comes in and not on each click, or the
                // caret could not be placed with the mouse.
                QVERIFY(!field->hasSelectedText());
            }
            d.cancelButton->click();
        });
    }

    // Enter in a field does not register and Esc does not close.
    void enterAndEscDoNothing_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        // Five places times three keys make 15 rows. The main Enter key and the keypad's are
        // separate key codes in Qt, so each gets its own row.
        for (const char* focus :
             {"itemEdit", "idEdit", "lengthEdit", "candidateList", "upperCheck"}) {
            QTest::addRow("Enter in %s", focus)
                << QString::fromLatin1(focus) << int(Qt::Key_Return);
            QTest::addRow("keypad Enter in %s", focus)
                << QString::fromLatin1(focus) << int(Qt::Key_Enter);
            QTest::addRow("Esc in %s", focus) << QString::fromLatin1(focus) << int(Qt::Key_Escape);
        }
    }
    void enterAndEscDoNothing() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        Add([&](controls::EntryDialog& d) {
            // Both fields hold what Register would accept, so an Enter that did register would add
            // an entry and not just bring up a message.
            controls::Retype(d.itemEdit, QStringLiteral("項目"));
            controls::Retype(d.idEdit, QStringLiteral("abc"));
            d.generateButton->click();
            QWidget* target = nullptr;
            // The table carries names because the widgets do not exist until the dialog opens;
            // here they are matched to the live ones.
            const std::pair<const char*, QWidget*> byName[] = {{"itemEdit", d.itemEdit},
                                                               {"idEdit", d.idEdit},
                                                               {"lengthEdit", d.lengthEdit},
                                                               {"candidateList", d.candidateList},
                                                               {"upperCheck", d.upperCheck}};
            for (const auto& [name, widget] : byName)
                if (focus == QLatin1String(name)) target = widget;
            // Catches a name in the data that has no widget in the list above.
            QVERIFY(target);
            target->setFocus();
            // A real keypad Enter comes with the keypad modifier, so the simulated one does too.
            QTest::keyClick(target, Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QVERIFY(d.window->isVisible());
            QCOMPARE(run->entries.count(), 0);
            // The key must not have altered the length either when it was pressed in that field.
            QCOMPARE(d.lengthEdit->text(), QStringLiteral("8"));
            QCOMPARE(d.candidateList->model()->rowCount(), 10);
            d.cancelButton->click();
        });
        // Asked again once the dialog is gone, in case the entry were added on closing.
        QCOMPARE(run->entries.count(), 0);
    }
};

VANDOREL_TEST_MAIN(TestEntryDialog)
#include "tst_entry_dialog.moc"
