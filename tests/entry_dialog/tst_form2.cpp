// The entry dialog driven through its real widgets: its window, register and its
// messages, cancel and the close box, taking a candidate, focus, the keyboard,
// and what one opening leaves for the next.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "entry_dialog/form2.h"
#include "entry_fixture.h"
#include "main_window/form1.h"
#include "platform/click_label.h"
#include "platform/form_window.h"
#include "platform/topmost.h"
#include "platform/up_down.h"
#include "resources/texts.h"
#include "support/modal.h"

using fixture::Message;

namespace {

// The captions the dialog carries in its two modes; window() and result() compare against them to
// tell which mode opened.
const QString kAdd = QStringLiteral("Vandorel 追加登録");
const QString kChange = QStringLiteral("Vandorel 変更登録");

// Data tables carry it as an int column and cast back with Close(how), so it needs no metatype
// declaration.
enum class Close { Register, Cancel, CloseBox };

// Closes the open dialog one of the three ways; Register needs both fields filled.
void CloseDialog(Form2& d, Close how) {
    // Both buttons are clicked as widgets; close() sends the window a close event, which is what
    // its close box does too.
    switch (how) {
    case Close::Register: d.Command1->click(); break;
    case Close::Cancel: d.Command2->click(); break;
    case Close::CloseBox: d.window->close(); break;
    }
}

// Converts a design rectangle to pixels at 15 twips each. Integer division drops the remainder:
// Label1's top of 280 becomes 18, not 18.67, and its width of 375 becomes 25.
QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

}  // namespace

// Gives each test and data row its own main window, made in init() and dropped in cleanup(),
// because the dialog's remembered options and position last as long as that window. Tests pass an
// act to Add() or Change(); the act works on the open dialog and has to close it. A QCOMPARE that
// fails inside an act returns from the act alone, so the dialog stays open and the watchdog has to
// deal with it.
class TestForm2 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Form1> form1;

    Form1& f() { return *form1; }
    Form2& d() { return form1->form2(); }
    // Opens the add command with act answering the dialog.
    void Add(std::function<void(Form2&)> act) {
        // The act is armed first, because the click opens the dialog and comes back after it has
        // closed. Callers can therefore compare the results on the next line.
        fixture::OnDialog(f(), std::move(act));
        f().Command1->click();
    }
    // Selects entry `row` of the main list and opens the change command.
    void Change(int row, std::function<void(Form2&)> act) {
        fixture::ClickRow(f().List1, row);
        fixture::OnDialog(f(), std::move(act));
        f().Command2->click();
    }

private slots:
    void init() { form1 = fixture::MakeForm1(); }
    void cleanup() {
        form1.reset();
        modal::DiscardPending();   // answers a failed test left untaken
        QVERIFY2(!modal::WatchdogFired(), "a dialog or message box was left open");
    }

    void window() {
        // Right after loading, before the opener sets its caption.
        d().Load();
        QCOMPARE(d().window->windowTitle(), QStringLiteral("Form2"));
        fixture::OnDialog(f(), [this](Form2& d) {
            platform::FormWindow* w = d.window;
            QCOMPARE(w->windowTitle(), kAdd);
            QCOMPARE(w->parentWidget(), static_cast<QWidget*>(form1.get()));
            // 7230 by 2895 twips is 482 by 193 pixels.
            QCOMPARE(w->size(), QSize(7230 / 15, 2895 / 15));
            QVERIFY(!w->windowIcon().isNull());
            QVERIFY(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            QVERIFY(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(w->isModal());

            // One expected widget. name is the text shown on failure; twips holds the rectangle
            // after TwipsRect, so it is in pixels and relative to parent.
            struct Control {
                const char* name;
                QWidget* widget;
                QWidget* parent;
                QRect twips;
                QString caption;
            };
            // Positions count from each widget's own parent. Frame1 starts at 120, 1680 twips:
            // Check1 inside it at top 360 and Check2 on the window at top 2040 share one line, as
            // 1680 + 360 = 2040.
            const Control controls[] = {
                {"Label1", d.Label1, w, TwipsRect(120, 280, 375, 255), QStringLiteral("項目")},
                {"Text1", d.Text1, w, TwipsRect(600, 240, 2775, 270), QString()},
                // Widened to show its four characters whole.
                {"Label2", d.Label2, w, TwipsRect(120, 760, 480, 255), QStringLiteral(" Ｉ Ｄ")},
                {"Text2", d.Text2, w, TwipsRect(600, 720, 2775, 270), QString()},
                {"Command1", d.Command1, w, TwipsRect(1320, 1200, 1335, 375), QStringLiteral("登録")},
                {"Command4", d.Command4, w, TwipsRect(3600, 680, 495, 375), QStringLiteral("<<")},
                {"List1", d.List1, w, TwipsRect(4320, 240, 2775, 1860), QString()},
                {"Command3", d.Command3, w, TwipsRect(4320, 2280, 1335, 375), QStringLiteral("I D 生成")},
                {"Command2", d.Command2, w, TwipsRect(5760, 2280, 1335, 375), QStringLiteral("キャンセル")},
                {"Frame1", d.Frame1, w, TwipsRect(120, 1680, 3975, 1095),
                 QStringLiteral(" I D 生成オプション")},
                {"Check1", d.Check1, d.Frame1, TwipsRect(240, 360, 1095, 180), QStringLiteral("英大文字")},
                {"Check2", d.Check2, w, TwipsRect(1560, 2040, 1095, 180), QStringLiteral("英小文字")},
                {"Check3", d.Check3, w, TwipsRect(360, 2400, 855, 180), QStringLiteral("数字")},
                {"Check4", d.Check4, w, TwipsRect(1560, 2400, 855, 180), QStringLiteral("記号")},
                {"Text3", d.Text3, d.Frame1, TwipsRect(2640, 675, 375, 270), QStringLiteral("8")},
                {"UpDown1", d.UpDown1, d.Frame1, TwipsRect(3000, 675, 240, 270), QString()},
                {"Label3", d.Label3, d.Frame1, TwipsRect(3360, 720, 360, 180), QStringLiteral("字数")},
            };
            for (const Control& c : controls) {
                QVERIFY2(c.widget, c.name);
                QVERIFY2(c.widget->parentWidget() == c.parent, c.name);
                QVERIFY2(c.widget->geometry() == c.twips, c.name);
                QString caption;
                // QAbstractButton covers the push buttons and check boxes alike. List1 matches
                // none of the casts and keeps the empty caption its entry expects.
                if (auto* l = qobject_cast<QLabel*>(c.widget)) caption = l->text();
                else if (auto* b = qobject_cast<QAbstractButton*>(c.widget)) caption = b->text();
                else if (auto* e = qobject_cast<QLineEdit*>(c.widget)) caption = e->text();
                else if (auto* g = qobject_cast<QGroupBox*>(c.widget)) caption = g->title();
                QVERIFY2(caption == c.caption, c.name);
            }
            // Check2 to Check4 lie over the frame, so they show inside it.
            for (QCheckBox* check : {d.Check2, d.Check3, d.Check4}) {
                QVERIFY(d.Frame1->geometry().contains(check->geometry()));
                // childAt() returns the uppermost child at a point, so it would answer Frame1 if
                // the frame covered the check box.
                QVERIFY(w->childAt(check->geometry().center()) != d.Frame1);
            }
            QVERIFY(d.Check1->isChecked() && d.Check2->isChecked() && d.Check3->isChecked());
            QVERIFY(!d.Check4->isChecked());
            QVERIFY(d.List1->count() == 0);
            QCOMPARE(d.List1->selectionMode(), QAbstractItemView::SingleSelection);
            QVERIFY(d.Text3->alignment() & Qt::AlignRight);
            QVERIFY(!d.Text3->testAttribute(Qt::WA_InputMethodEnabled));
            // Qt can press a default or auto-default button on Enter from another field, which
            // would break what enterAndEscDoNothing() expects.
            for (QPushButton* b : {d.Command1, d.Command2, d.Command3, d.Command4})
                QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->text()));

            // Focus order: from the item field through every control and back.
            const QList<QWidget*> order = {d.Text1,  d.Text2,  d.Command1, d.List1,  d.Command3,
                                           d.Command4, d.Check1, d.Check2,  d.Check3, d.Check4,
                                           d.Text3,  d.Command2, d.UpDown1};
            QCOMPARE(w->focusWidget(), static_cast<QWidget*>(d.Text1));
            // Thirteen Tabs for thirteen controls: at i = 13 the index 13 % 13 is 0, so the last
            // Tab must bring the focus back to Text1. The window's own focusWidget() is asked,
            // which works even when the window is not active.
            for (int i = 1; i <= order.size(); ++i) {
                QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
                QCOMPARE(w->focusWidget(), order[i % order.size()]);
            }
            d.Command2->click();
        });
        f().Command1->click();
    }

    // Register's checks. An empty text is the only one the messages name; a text of
    // blanks counts as filled. What the key file cannot keep is refused too.
    void registerChecks_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");   // empty: registered

        // The three cases with an empty field come first; an ID of blanks further down gets the
        // character message instead, since it is not empty.
        QTest::newRow("both empty") << "" << "" << "項目、IDとも設定されていません。";
        QTest::newRow("item empty") << "" << "abc" << "項目が設定されていません。";
        QTest::newRow("ID empty") << "メール" << "" << "IDが設定されていません。";
        QTest::newRow("item of blanks") << "   " << "abc" << "";
        // Printable ASCII characters from ! to ~ pass; the blank, just below ! in ASCII, does not,
        // as the next two rows show.
        QTest::newRow("every ID character") << "全部" << "!~azAZ09\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}" << "";
        QTest::newRow("ID of blanks") << "メール" << "   " << text::BadIdChars;
        QTest::newRow("ID with a blank") << "メール" << "ab cd" << text::BadIdChars;
        QTest::newRow("ID full-width") << "メール" << "ａｂｃ" << text::BadIdChars;
        QTest::newRow("ID Japanese") << "メール" << "パスワード" << text::BadIdChars;
        QTest::newRow("ID with a tab") << "メール" << "ab\tcd" << text::BadIdChars;
        QTest::newRow("item CP932 lacks") << "メール😀" << "abc" << text::BadItemName;
        QTest::newRow("item with a line break") << "メー\nル" << "abc" << text::BadItemName;
        // These belong to CP932; a plain Shift_JIS table lacks ① and pairs the other three with
        // different Unicode characters, so it would refuse them.
        QTest::newRow("item of CP932's own signs") << "①～－∥" << "abc" << "";
        // QLineEdit holds 32767 characters unless its limit is raised, and setText() cuts what
        // exceeds it. The comparisons below need all 100000 in the list.
        QTest::newRow("100000 pasted characters each") << QString(100000, u'長') << QString(100000, u'x') << "";
    }
    void registerChecks() {
        QFETCH(QString, item);
        QFETCH(QString, id);
        QFETCH(QString, message);
        // Gives the main list one entry, so a refused register can be seen to leave it alone and
        // an accepted one to land at row 1.
        fixture::AddEntry(f(), QStringLiteral("既存"), QStringLiteral("old"));

        Message seen;
        bool stayedOpen = false;
        Add([&](Form2& d) {
            // A line break cannot be typed; it comes in by pasting.
            d.Text1->setText(item);
            d.Text2->setText(id);
            // Fills the candidate list with its ten entries; row 4 is then selected so that there
            // is a selection for register to clear.
            d.Command3->click();
            fixture::ClickRow(d.List1, 4);
            QCOMPARE(fixture::SelectedRow(d.List1), 4);
            if (!message.isEmpty()) fixture::OnMessage(&seen);
            d.Command1->click();
            // A successful register has closed the dialog, so its widgets must not be touched from
            // here on.
            if (message.isEmpty()) return;
            stayedOpen = d.window && d.window->isVisible();
            QCOMPARE(d.Text1->text(), item);
            QCOMPARE(d.Text2->text(), id);
            QCOMPARE(fixture::SelectedRow(d.List1), -1);   // cleared first
            QCOMPARE(d.List1->count(), 10);
            QCOMPARE(f().I, QString());
            QCOMPARE(fixture::Rows(f().List1), QStringList{"既存"});
            // A refusal leaves the dialog open, so it is cancelled here; both paths then reach the
            // check that no window is left.
            d.Command2->click();
        });
        QVERIFY(!d().window);
        if (message.isEmpty()) {
            QCOMPARE(fixture::Rows(f().List1), (QStringList{"既存", item}));
            QCOMPARE(f().I, id);
            QCOMPARE(f().IDAt(1), id);
            QCOMPARE(f().Label1->text(), id);
        } else {
            QVERIFY(seen.shown);
            QCOMPARE(seen.text, message);
            QCOMPARE(seen.title, QStringLiteral("Vandorel"));
            QCOMPARE(seen.icon, QMessageBox::Warning);
            QVERIFY(stayedOpen);
            QCOMPARE(fixture::Rows(f().List1), QStringList{"既存"});
            QCOMPARE(f().IDAt(0), QStringLiteral("old"));
        }
    }

    // The result each way the dialog closes, in both modes.
    void result_data() {
        QTest::addColumn<bool>("change");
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
        // Two entries, so that the change of row 0 and the row it must not touch can be told
        // apart. The second add leaves row 1 selected.
        fixture::AddEntry(f(), QStringLiteral("銀行"), QStringLiteral("bank1"));
        fixture::AddEntry(f(), QStringLiteral("メール"), QStringLiteral("mail1"));
        // One act serves both modes; the expected values switch on change. The new text is typed
        // on all three ways out, so cancel and the close box prove that it is dropped.
        const auto act = [&](Form2& d) {
            QCOMPARE(d.window->windowTitle(), change ? kChange : kAdd);
            QCOMPARE(d.Text1->text(), change ? QStringLiteral("銀行") : QString());
            QCOMPARE(d.Text2->text(), change ? QStringLiteral("bank1") : QString());
            // The item field has the focus with its whole text selected.
            QCOMPARE(d.window->focusWidget(), static_cast<QWidget*>(d.Text1));
            QCOMPARE(d.Text1->selectedText(), d.Text1->text());
            QCOMPARE(f().I, QString());
            QCOMPARE(f().M, change ? qint16(2) : qint16(1));
            fixture::Retype(d.Text1, QStringLiteral("新しい名前"));
            fixture::Retype(d.Text2, QStringLiteral("new-ID"));
            CloseDialog(d, Close(how));
        };
        if (change) Change(0, act);
        else Add(act);

        QVERIFY(!d().window);
        QCOMPARE(f().W, qint16(1));
        const bool registered = Close(how) == Close::Register;
        QCOMPARE(f().I, registered ? QStringLiteral("new-ID") : QString());
        QStringList items{"銀行", "メール"};
        QStringList ids{"bank1", "mail1"};
        // A change replaces row 0 in place and an add appends; cancel and the close box fall
        // through both branches and keep the two original entries.
        if (registered && change) {
            items[0] = QStringLiteral("新しい名前");
            ids[0] = QStringLiteral("new-ID");
        } else if (registered) {
            items << QStringLiteral("新しい名前");
            ids << QStringLiteral("new-ID");
        }
        QCOMPARE(fixture::Rows(f().List1), items);
        for (int i = 0; i < ids.size(); ++i) QCOMPARE(f().IDAt(i), ids[i]);
        // The selection: the new entry after an add, else where it was.
        const int selected = registered && !change ? 2 : change ? 0 : 1;
        // Works out as 2 for a registered add, 0 for a change, which clicked row 0 first, and 1
        // for an abandoned add, where the second entry is still selected.
        QCOMPARE(fixture::SelectedRow(f().List1), selected);
        QCOMPARE(f().Label1->text(), ids[selected]);
    }

    // Names are not keys: the second entry is added beside the first, and the row position alone
    // ties each to its ID.
    void duplicateName() {
        fixture::AddEntry(f(), QStringLiteral("メール"), QStringLiteral("first"));
        fixture::AddEntry(f(), QStringLiteral("メール"), QStringLiteral("second"));
        QCOMPARE(fixture::Rows(f().List1), (QStringList{"メール", "メール"}));
        QCOMPARE(f().IDAt(0), QStringLiteral("first"));
        QCOMPARE(f().IDAt(1), QStringLiteral("second"));
    }

    // The list holds at most 32767 entries: the 32767th is added, the next refused.
    void fullList() {
        QStringList names;
        for (int i = 0; i < 32766; ++i) names << QStringLiteral("項目%1").arg(i);
        // Filling the widget directly spares 32766 dialog openings and leaves room for one entry:
        // 32766 + 1 = 32767, the largest signed 16-bit number.
        f().List1->addItems(names);   // their IDs do not matter here
        fixture::AddEntry(f(), QStringLiteral("最後"), QStringLiteral("last"));
        QCOMPARE(f().List1->count(), 32767);
        QCOMPARE(f().IDAt(32766), QStringLiteral("last"));

        Message seen;
        Add([&](Form2& d) {
            fixture::Retype(d.Text1, QStringLiteral("あふれ"));
            fixture::Retype(d.Text2, QStringLiteral("over"));
            fixture::OnMessage(&seen);
            d.Command1->click();
            QVERIFY(d.window->isVisible());
            QCOMPARE(d.Text1->text(), QStringLiteral("あふれ"));
            QCOMPARE(d.Text2->text(), QStringLiteral("over"));
            d.Command2->click();
        });
        QCOMPARE(seen.text, text::ListFull);
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(f().List1->count(), 32767);
        QCOMPARE(f().List1->item(32766)->text(), QStringLiteral("最後"));
        QCOMPARE(f().I, QString());
    }

    // What one opening leaves for the next: the generator's options, the length
    // (8 for an empty or unusable field) and the position; never the candidates.
    void remembered_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("reopened");
        QTest::newRow("register") << int(Close::Register) << "12" << "12";
        QTest::newRow("cancel") << int(Close::Cancel) << "3" << "3";
        // Zero is a readable number and comes back as entered; the empty and the non-numeric field
        // below have none and come back as 8.
        QTest::newRow("close box") << int(Close::CloseBox) << "0" << "0";
        QTest::newRow("empty length") << int(Close::Cancel) << "" << "8";
        QTest::newRow("pasted text") << int(Close::Cancel) << "ab" << "8";
        // Kept as a number, not as text, so 0012 returns as 12.
        QTest::newRow("pasted leading zeros") << int(Close::Cancel) << "0012" << "12";
    }
    void remembered() {
        QFETCH(int, how);
        QFETCH(QString, length);
        QFETCH(QString, reopened);
        const QPoint moved(321, 123);
        Add([&](Form2& d) {
            QCOMPARE(f().W, qint16(0));
            QVERIFY(d.Check1->isChecked() && d.Check2->isChecked() && d.Check3->isChecked());
            QVERIFY(!d.Check4->isChecked());
            QCOMPARE(d.Text3->text(), QStringLiteral("8"));
            // Check1 goes off and Check4 on, so both directions are covered; Check2 and Check3
            // stay on for comparison.
            fixture::Click(d.Check1);
            fixture::Click(d.Check4);
            // setText() gets past any limit on typed keys, which is how letters can reach this
            // field.
            d.Text3->setText(length);   // as typed or pasted
            // Makes candidates, without which the empty list expected at the next opening would
            // prove nothing.
            d.Command3->click();
            d.window->move(moved);
            // Both fields are filled so that the register row is accepted; the other ways out
            // ignore them.
            fixture::Retype(d.Text1, QStringLiteral("項目"));
            fixture::Retype(d.Text2, QStringLiteral("id"));
            CloseDialog(d, Close(how));
        });
        QCOMPARE(f().W, qint16(1));
        // 321 pixels are 4815 twips and 123 are 1845, both within 16 bits.
        QCOMPARE(f().X, qint16(moved.x() * 15));
        QCOMPARE(f().Y, qint16(moved.y() * 15));
        // Each round closes the dialog and opens it again, so an error of even a pixel per round
        // trip would show at the second opening.
        for (int opening = 0; opening < 2; ++opening) {
            Add([&](Form2& d) {
                QVERIFY(!d.Check1->isChecked());
                QVERIFY(d.Check2->isChecked() && d.Check3->isChecked() && d.Check4->isChecked());
                QCOMPARE(d.Text3->text(), reopened);
                QCOMPARE(d.List1->count(), 0);
                QCOMPARE(d.window->pos(), moved);   // no drift over openings
                d.Command2->click();
            });
        }

        // A new run starts from the design values.
        form1 = fixture::MakeForm1();
        // Replacing form1 destroyed the old main window once the new one was built. The changed
        // options went with it, so the dialog shows the three checked boxes and 8 again.
        Add([&](Form2& d) {
            QVERIFY(d.Check1->isChecked() && d.Check2->isChecked() && d.Check3->isChecked());
            QVERIFY(!d.Check4->isChecked());
            QCOMPARE(d.Text3->text(), QStringLiteral("8"));
            d.Command2->click();
        });
    }

    // Without a key file at start-up the dialog opens where the system puts it, each time.
    void positionWithoutKeyFile() {
        f().K = 1;
        QPoint first;
        Add([&](Form2& d) {
            first = d.window->pos();
            // Moves 200 right and 100 down, so that reopening at the system's place and reopening
            // at the last place give different points.
            d.window->move(first + QPoint(200, 100));
            d.Command2->click();
        });
        QCOMPARE(f().X, qint16((first.x() + 200) * 15));
        Add([&](Form2& d) {
            QCOMPARE(d.window->pos(), first);
            d.Command2->click();
        });
    }

    // A position beyond 16 bits of twips is kept within them.
    void positionClamped() {
        Add([&](Form2& d) {
            // 3000 pixels are 45000 twips and -2500 are -37500. A plain 16-bit cast would wrap
            // them to -20536 and 28036, on the wrong side; the expected values are the nearest
            // limits.
            d.window->move(3000, -2500);
            d.Command2->click();
        });
        QCOMPARE(f().X, qint16(32767));
        QCOMPARE(f().Y, qint16(-32768));
    }

    // With the always-on-top option on, the dialog opens topmost, at its place.
    void topmost() {
        f().N = 1;
        f().X = 4500;
        f().Y = 3000;
        Add([&](Form2& d) {
            QCOMPARE(f().T, qint16(2));
            QVERIFY(platform::IsTopmost(d.window));
            // 4500 / 15 = 300 and 3000 / 15 = 200, the twips set above turned into pixels.
            QCOMPARE(d.window->pos(), QPoint(300, 200));
            d.Command2->click();
        });
        f().N = 0;
        // Same main window with the option off: topmost must be decided at each opening and not
        // stick from the last one.
        Add([&](Form2& d) {
            QVERIFY(!platform::IsTopmost(d.window));
            d.Command2->click();
        });
    }

    // "<<" and a double-click take the selected candidate, and nothing without one.
    void takeCandidate_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("row");
        QTest::newRow("<<, row selected") << false << 3;
        QTest::newRow("<<, nothing selected") << false << -1;
        QTest::newRow("double-click on a row") << true << 6;
        QTest::newRow("double-click below the rows") << true << -1;
    }
    void takeCandidate() {
        QFETCH(bool, doubleClick);
        QFETCH(int, row);
        Add([&](Form2& d) {
            fixture::Retype(d.Text1, QStringLiteral("項目"));
            fixture::Retype(d.Text2, QStringLiteral("typed before"));
            d.Command3->click();
            // Copied before taking, to compare with afterwards: taking puts a candidate in the ID
            // field but neither removes nor reorders the list.
            const QStringList rows = fixture::Rows(d.List1);
            if (doubleClick) {
                fixture::DoubleClickRow(d.List1, row);
            } else {
                if (row >= 0) fixture::ClickRow(d.List1, row);
                d.Command4->click();
            }
            QCOMPARE(d.Text2->text(), row >= 0 ? rows[row] : QStringLiteral("typed before"));
            QCOMPARE(d.Text1->text(), QStringLiteral("項目"));
            QCOMPARE(fixture::Rows(d.List1), rows);
            QCOMPARE(fixture::SelectedRow(d.List1), row);
            d.Command2->click();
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
        Add([&](Form2& d) {
            QLineEdit* field = idField ? d.Text2 : d.Text1;
            d.Text1->setText(QStringLiteral("アカウント"));
            d.Text2->setText(QStringLiteral("user-01"));
            d.Command3->click();
            fixture::ClickRow(d.List1, 2);
            QCOMPARE(fixture::SelectedRow(d.List1), 2);
            if (byClick) {
                fixture::Click(field);
            } else if (idField) {
                // Two steps back in the focus order: from List1 to Command1, then to Text2.
                QTest::keyClick(d.List1, Qt::Key_Backtab);   // candidates -> 登録
                QTest::keyClick(d.Command1, Qt::Key_Backtab);
            } else {
                // The item field is first in the order, so it is reached by going round the end:
                // Check4, Text3, Command2, UpDown1, then Text1.
                d.Check4->setFocus();
                for (QWidget* from : {static_cast<QWidget*>(d.Check4), static_cast<QWidget*>(d.Text3),
                                      static_cast<QWidget*>(d.Command2), static_cast<QWidget*>(d.UpDown1)})
                    QTest::keyClick(from, Qt::Key_Tab);
            }
            QCOMPARE(d.window->focusWidget(), static_cast<QWidget*>(field));
            QCOMPARE(fixture::SelectedRow(d.List1), -1);
            QCOMPARE(field->selectedText(), field->text());
            const QString before = d.Text2->text();
            // click() does not move the focus, so the field keeps it for the key typed next.
            d.Command4->click();   // nothing to take now
            QCOMPARE(d.Text2->text(), before);
            // A typed character replaces the selected text.
            QTest::keyClicks(field, QStringLiteral("x"));
            QCOMPARE(field->text(), QStringLiteral("x"));
            // A later click in the focused field places the caret as usual.
            if (byClick) {
                field->setText(QStringLiteral("abcdef"));
                // The field already has the focus, so this click brings no focus change and no
                // select-all. Four pixels from the right edge lies past the six letters.
                QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
                QVERIFY(!field->hasSelectedText());
            }
            d.Command2->click();
        });
    }

    // Enter in a field does not register and Esc does not close.
    void enterAndEscDoNothing_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        // Five widgets by three keys give 15 rows. The table holds names, not pointers, because
        // the rows are made before init() has built a window.
        for (const char* focus : {"Text1", "Text2", "Text3", "List1", "Check1"}) {
            QTest::addRow("Enter in %s", focus) << QString::fromLatin1(focus) << int(Qt::Key_Return);
            QTest::addRow("keypad Enter in %s", focus) << QString::fromLatin1(focus) << int(Qt::Key_Enter);
            QTest::addRow("Esc in %s", focus) << QString::fromLatin1(focus) << int(Qt::Key_Escape);
        }
    }
    void enterAndEscDoNothing() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        Add([&](Form2& d) {
            // Filled so that a register set off by Enter would succeed and show up as an entry in
            // the main list.
            fixture::Retype(d.Text1, QStringLiteral("項目"));
            fixture::Retype(d.Text2, QStringLiteral("abc"));
            d.Command3->click();
            QWidget* target = nullptr;
            const std::pair<const char*, QWidget*> byName[] = {
                {"Text1", d.Text1}, {"Text2", d.Text2}, {"Text3", d.Text3}, {"List1", d.List1},
                {"Check1", d.Check1}};
            for (const auto& [name, widget] : byName)
                if (focus == QLatin1String(name)) target = widget;
            QVERIFY(target);
            target->setFocus();
            // A real keypad Enter carries the keypad modifier, so the test sends it too.
            QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QVERIFY(d.window->isVisible());
            QCOMPARE(f().List1->count(), 0);
            QCOMPARE(d.Text3->text(), QStringLiteral("8"));
            QCOMPARE(d.List1->count(), 10);
            d.Command2->click();
        });
        QCOMPARE(f().I, QString());
        QCOMPARE(f().List1->count(), 0);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Takes the application object and comes before the first window. The value of qExec is
    // non-zero when a test failed and becomes the exit code.
    fixture::Prepare(app);
    TestForm2 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form2.moc"
