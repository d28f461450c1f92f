// The ID generator in the entry dialog: generation, the length field and its
// spin control, driven through the dialog's real widgets.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include "core/id_generator.h"
#include "support/alphabets.h"
#include "support/main_window_alone.h"
#include "support/modal.h"
#include "support/test_main.h"

using id_generator::Classes;

namespace {

using alphabets::FromMask;

// Sets the dialog's four option boxes by clicking the ones that differ.
void SetClasses(controls::EntryDialog& d, Classes c) {
    const std::pair<QCheckBox*, bool> boxes[] = {{d.upperCheck, c.upper},
                                                 {d.lowerCheck, c.lower},
                                                 {d.digitCheck, c.digits},
                                                 {d.symbolCheck, c.symbols}};
    for (const auto& [box, on] : boxes)
        if (box->isChecked() != on) controls::Click(box);
}

// Puts the caret at `caret` with nothing selected.
void PlaceCaret(QLineEdit* field, int caret) {
    field->deselect();
    field->setCursorPosition(caret);
}

// Pastes text into the field through its context menu (the paste key is
// discarded like every control character); false when the menu has no
// enabled Paste.
bool PasteFromMenu(QLineEdit* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    for (QAction* action : menu->actions())
        if (action->text().endsWith(
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText))) {
            if (!action->isEnabled()) return false;
            action->trigger();
            return true;
        }
    return false;
}

}   // namespace

class TestGenerator : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<window_test::Window> main;

    // Opens the entry dialog (add mode) with act answering it; the act's end cancels it.
    void InDialog(std::function<void(controls::EntryDialog&)> act) {
        window_test::OnEntryDialog([act = std::move(act)](controls::EntryDialog& d) {
            act(d);
            if (d.window->isVisible()) d.cancelButton->click();
        });
        main->controls().addButton->click();
    }

private slots:
    void init() { main = std::make_unique<window_test::Window>(); }
    void cleanup() {
        main.reset();
        modal::DiscardPending();   // answers a failed test left untaken
        QVERIFY2(!modal::WatchdogFired(), "a dialog or message box was left open");
    }

    // ---- Generation through the dialog --------------------------------------

    // Ten rows of the chosen length made only of the chosen classes.
    void generate_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("length");
        QTest::newRow("first options") << 7 << "8";
        QTest::newRow("only digits, 1") << 4 << "1";
        QTest::newRow("only symbols") << 8 << "12";
        QTest::newRow("only upper") << 1 << "5";
        QTest::newRow("only lower") << 2 << "5";
        QTest::newRow("all, 99") << 15 << "99";
    }
    void generate() {
        QFETCH(int, mask);
        QFETCH(QString, length);
        const Classes classes = FromMask(mask);
        const QString alphabet = alphabets::OfClasses(classes);
        InDialog([&](controls::EntryDialog& d) {
            controls::Retype(d.itemEdit, QStringLiteral("項目"));
            controls::Retype(d.idEdit, QStringLiteral("id"));
            SetClasses(d, classes);
            d.lengthEdit->setFocus();
            controls::Retype(d.lengthEdit, length);
            controls::Click(d.generateButton);
            const QStringList rows = controls::Rows(d.candidateList);
            QCOMPARE(rows.size(), 10);
            for (const QString& row : rows) {
                QCOMPARE(row.size(), length.toInt());
                for (QChar ch : row) QVERIFY2(alphabet.contains(ch), qPrintable(row));
            }
            // Generating touches neither field.
            QCOMPARE(d.itemEdit->text(), QStringLiteral("項目"));
            QCOMPARE(d.idEdit->text(), QStringLiteral("id"));
        });
    }

    // A pasted number beyond the two digits generates the most they hold, as
    // the spin control reads it: never IDs of thousands of characters.
    void pastedLengthBeyondTwoDigits_data() {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("12345") << "12345";
        QTest::newRow("32767") << "32767";
        QTest::newRow("beyond 16 bits") << "99999999999999999999";
        QTest::newRow("100 with a leading zero") << "0100";
    }
    void pastedLengthBeyondTwoDigits() {
        QFETCH(QString, pasted);
        InDialog([&](controls::EntryDialog& d) {
            d.lengthEdit->setFocus();
            d.lengthEdit->selectAll();
            QVERIFY(PasteFromMenu(d.lengthEdit, pasted));
            QCOMPARE(d.lengthEdit->text(), pasted);
            d.generateButton->click();
            const QStringList rows = controls::Rows(d.candidateList);
            QCOMPARE(rows.size(), 10);
            for (const QString& row : rows) QCOMPARE(row.size(), id_generator::kMaxLength);
            controls::Click(d.downArrow);
            QCOMPARE(d.lengthEdit->text(), QStringLiteral("98"));
        });
    }

    // The characters at the ends of every class occur.
    void extremesOccur() {
        InDialog([&](controls::EntryDialog& d) {
            SetClasses(d, Classes{true, true, true, true});
            d.lengthEdit->setText(QStringLiteral("99"));
            QSet<QChar> seen;
            for (int click = 0; click < 4; ++click) {
                d.generateButton->click();
                for (const QString& row : controls::Rows(d.candidateList))
                    for (QChar ch : row) seen.insert(ch);
            }
            for (QChar ch : QStringLiteral("09AZaz!/:@[`_"))
                QVERIFY2(seen.contains(ch), qPrintable(QString(ch)));
            QCOMPARE(seen.size(), 90);   // and nothing beyond them
        });
    }

    // A second generation replaces all ten rows; the list never grows past ten.
    void secondGenerationReplaces() {
        InDialog([&](controls::EntryDialog& d) {
            d.generateButton->click();
            const QStringList first = controls::Rows(d.candidateList);
            controls::ClickRow(d.candidateList, 5);
            d.generateButton->click();
            const QStringList second = controls::Rows(d.candidateList);
            QCOMPARE(second.size(), 10);
            QCOMPARE(d.candidateList->selectedRow(), -1);
            for (int r = 0; r < 10; ++r) QVERIFY(first[r] != second[r]);   // 62^8 choices each
        });
    }

    // Nothing is generated for a length of 0, an empty or pasted non-number, or no
    // class; the click only clears the selection.
    void generatesNothing_data() {
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("mask");
        QTest::newRow("length 0") << "0" << 7;
        QTest::newRow("length 00") << "00" << 7;
        QTest::newRow("empty length") << "" << 7;
        QTest::newRow("pasted letters") << "ab" << 7;
        QTest::newRow("no class") << "8" << 0;
    }
    void generatesNothing() {
        QFETCH(QString, length);
        QFETCH(int, mask);
        InDialog([&](controls::EntryDialog& d) {
            d.generateButton->click();
            const QStringList before = controls::Rows(d.candidateList);
            controls::ClickRow(d.candidateList, 1);
            SetClasses(d, FromMask(mask));
            d.lengthEdit->setText(length);
            d.generateButton->click();
            QCOMPARE(controls::Rows(d.candidateList), before);
            QCOMPARE(d.candidateList->selectedRow(), -1);
        });
    }

    // ---- The length field -----------------------------------------------------

    // A third digit pushes one out: the first when typed at the end, else the last.
    void cutBack_data() {
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caretAfter");
        QTest::newRow("at the end") << 2 << "25" << 2;
        QTest::newRow("at the start") << 0 << "51" << 1;
        QTest::newRow("between") << 1 << "15" << 2;
    }
    void cutBack() {
        QFETCH(int, caret);
        QFETCH(QString, shown);
        QFETCH(int, caretAfter);
        InDialog([&](controls::EntryDialog& d) {
            d.lengthEdit->setFocus();
            d.lengthEdit->setText(QStringLiteral("12"));
            PlaceCaret(d.lengthEdit, caret);
            QTest::keyClick(d.lengthEdit, Qt::Key_5);
            QCOMPARE(d.lengthEdit->text(), shown);
            QCOMPARE(d.lengthEdit->cursorPosition(), caretAfter);
            QCOMPARE(d.lengthEdit->hasSelectedText(), false);
        });
    }

    // Only digits and the backspace reach the field; other characters, control
    // characters included, are discarded, while keys that type nothing still work.
    // The field holds "12" with the caret at the end (at the start for Delete).
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");    // the key's text
        QTest::addColumn<bool>("thenDigit");   // then type "3"
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << false << "12";
        QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << "-" << false << "12";
        QTest::newRow("blank") << int(Qt::Key_Space) << 0 << " " << false << "12";
        QTest::newRow("full-width digit") << int(Qt::Key_unknown) << 0 << "３" << false << "12";
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << false
                                << "12";
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << true
                                << "23";
        QTest::newRow("digit") << int(Qt::Key_3) << 0 << "3" << false << "23";
        QTest::newRow("keypad digit")
            << int(Qt::Key_3) << int(Qt::KeypadModifier) << "3" << false << "23";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << false << "1";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "\x7f" << false << "2";
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "" << true << "13";
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(bool, thenDigit);
        QFETCH(QString, shown);
        QGuiApplication::clipboard()->setText(QStringLiteral("34"));
        InDialog([&](controls::EntryDialog& d) {
            d.lengthEdit->setFocus();
            d.lengthEdit->setText(QStringLiteral("12"));
            PlaceCaret(d.lengthEdit, key == Qt::Key_Delete ? 0 : 2);
            QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), typed);
            QApplication::sendEvent(d.lengthEdit, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), typed);
            QApplication::sendEvent(d.lengthEdit, &release);
            if (thenDigit) QTest::keyClick(d.lengthEdit, Qt::Key_3);
            QCOMPARE(d.lengthEdit->text(), shown);
        });
    }

    // Pasting from the field's context menu still works; the change rule applies.
    void contextMenuPaste() {
        InDialog([&](controls::EntryDialog& d) {
            d.lengthEdit->setFocus();
            d.lengthEdit->setText(QStringLiteral("1"));
            PlaceCaret(d.lengthEdit, 1);
            QVERIFY(PasteFromMenu(d.lengthEdit, QStringLiteral("34")));
            QCOMPARE(d.lengthEdit->text(), QStringLiteral("34"));   // "134" cut back
            d.lengthEdit->selectAll();
            QVERIFY(PasteFromMenu(d.lengthEdit, QStringLiteral("abcd")));
            QCOMPARE(d.lengthEdit->text(), QStringLiteral("abcd"));
            d.generateButton->click();
            QCOMPARE(d.candidateList->model()->rowCount(), 0);
        });
    }

    // The focus moving into the length field selects its text, so one typed digit
    // replaces the number; by Tab and by a click alike.
    void selectAllOnFocus_data() {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("Tab") << false;
        QTest::newRow("click") << true;
    }
    void selectAllOnFocus() {
        QFETCH(bool, byClick);
        InDialog([&](controls::EntryDialog& d) {
            d.lengthEdit->setText(QStringLiteral("12"));
            if (byClick) {
                controls::Click(d.lengthEdit);
            } else {
                d.symbolCheck->setFocus();
                QTest::keyClick(d.symbolCheck, Qt::Key_Tab);
            }
            QCOMPARE(d.window->focusWidget(), static_cast<QWidget*>(d.lengthEdit));
            QCOMPARE(d.lengthEdit->selectedText(), QStringLiteral("12"));
            QTest::keyClick(d.lengthEdit, Qt::Key_7);
            QCOMPARE(d.lengthEdit->text(), QStringLiteral("7"));
        });
    }

    // ---- The spin control -----------------------------------------------------

    // A click starts from the number in the field and stays within 0 to 99.
    void spin_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("after");
        QTest::newRow("8 up") << "8" << true << "9";
        QTest::newRow("8 down") << "8" << false << "7";
        QTest::newRow("9 up") << "9" << true << "10";
        QTest::newRow("0 down") << "0" << false << "0";
        QTest::newRow("99 up") << "99" << true << "99";
        QTest::newRow("98 up") << "98" << true << "99";
        QTest::newRow("00 up") << "00" << true << "1";
        QTest::newRow("empty up") << "" << true << "1";
        QTest::newRow("pasted 2500 up") << "2500" << true << "99";
    }
    void spin() {
        QFETCH(QString, before);
        QFETCH(bool, up);
        QFETCH(QString, after);
        InDialog([&](controls::EntryDialog& d) {
            d.lengthEdit->setText(before);
            controls::Click(up ? d.upArrow : d.downArrow);
            QCOMPARE(d.lengthEdit->text(), after);
            // The field takes the focus with the number selected.
            QCOMPARE(d.window->focusWidget(), static_cast<QWidget*>(d.lengthEdit));
            QCOMPARE(d.lengthEdit->selectedText(), after);
        });
    }

    // Typed numbers and arrow clicks mix: each click starts from what is shown; the
    // Up and Down keys step too, in the field and on the focused control.
    void spinFollowsTyping() {
        InDialog([&](controls::EntryDialog& d) {
            QToolButton* upArrow = d.upArrow;
            controls::Click(upArrow);
            controls::Click(upArrow);
            QCOMPARE(d.lengthEdit->text(), QStringLiteral("10"));
            controls::Retype(d.lengthEdit, QStringLiteral("42"));
            controls::Click(d.downArrow);
            QCOMPARE(d.lengthEdit->text(), QStringLiteral("41"));
            QTest::keyClick(d.lengthEdit, Qt::Key_Up);
            QCOMPARE(d.lengthEdit->text(), QStringLiteral("42"));
            d.lengthSpin->setFocus();
            QTest::keyClick(d.lengthSpin, Qt::Key_Down);
            QTest::keyClick(d.lengthSpin, Qt::Key_Down);
            QCOMPARE(d.lengthEdit->text(), QStringLiteral("40"));
            QCOMPARE(d.window->focusWidget(), static_cast<QWidget*>(d.lengthSpin));
        });
    }
};

VANDOREL_TEST_MAIN(TestGenerator)
#include "tst_generator.moc"
