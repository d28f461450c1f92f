// The ID generator: the code-skipping map, the draws, and generation, the length
// field and its spin control driven through the entry dialog's real widgets.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include "entry_dialog/form2.h"
#include "entry_dialog/id_generator.h"
#include "entry_fixture.h"
#include "main_window/form1.h"
#include "platform/form_window.h"
#include "platform/up_down.h"
#include "support/modal.h"

using id_generator::Classes;

namespace {

const QString kUpper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kLower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kDigits = QStringLiteral("0123456789");
const QString kSymbols = QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`");

Classes FromMask(int mask) { return Classes{bool(mask & 1), bool(mask & 2), bool(mask & 4), bool(mask & 8)}; }

// The characters of the selected classes in ascending code order.
QString Alphabet(Classes c) {
    QString all = (c.upper ? kUpper : QString()) + (c.lower ? kLower : QString()) +
                  (c.digits ? kDigits : QString()) + (c.symbols ? kSymbols : QString());
    std::sort(all.begin(), all.end());
    return all;
}

QString MaskName(int mask) {
    QStringList names;
    if (mask & 1) names << "upper";
    if (mask & 2) names << "lower";
    if (mask & 4) names << "digits";
    if (mask & 8) names << "symbols";
    return names.join('+');
}

// Sets the dialog's four option boxes by clicking the ones that differ.
void SetClasses(Form2& d, Classes c) {
    const std::pair<QCheckBox*, bool> boxes[] = {
        {d.Check1, c.upper}, {d.Check2, c.lower}, {d.Check3, c.digits}, {d.Check4, c.symbols}};
    for (const auto& [box, on] : boxes)
        if (box->isChecked() != on) fixture::Click(box);
}

// Puts the caret at `caret` with nothing selected.
void PlaceCaret(QLineEdit* field, int caret) {
    field->deselect();
    field->setCursorPosition(caret);
}

}  // namespace

class TestIdGenerator : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Form1> form1;

    // Opens the entry dialog (add mode) with act answering it; the act's end cancels it.
    void InDialog(std::function<void(Form2&)> act) {
        fixture::OnDialog(*form1, [act = std::move(act)](Form2& d) {
            act(d);
            if (d.window) d.Command2->click();
        });
        form1->Command1->click();
    }

private slots:
    void init() { form1 = fixture::MakeForm1(); }
    void cleanup() {
        form1.reset();
        modal::DiscardPending();   // answers a failed test left untaken
        QVERIFY2(!modal::WatchdogFired(), "a dialog or message box was left open");
    }

    // ---- The rules, without a window ----------------------------------------

    // Drawn codes 33 .. 32 + total map one-to-one and in order onto exactly the
    // characters of the selected classes, for every selection.
    void mapping_data() {
        QTest::addColumn<int>("mask");
        for (int mask = 1; mask < 16; ++mask) QTest::newRow(qPrintable(MaskName(mask))) << mask;
    }
    void mapping() {
        QFETCH(int, mask);
        const Classes classes = FromMask(mask);
        const QString expected = Alphabet(classes);
        QCOMPARE(id_generator::Total(classes), int(expected.size()));
        QString mapped;
        for (int drawn = 33; drawn < 33 + id_generator::Total(classes); ++drawn)
            mapped += QChar(char16_t(id_generator::CharacterCode(drawn, classes)));
        QCOMPARE(mapped, expected);
    }

    void candidateFromDraws() {
        // Design options (total 62): 0 -> "0", 10 -> "A", 36 -> "a", 61 -> "z".
        const int draws[] = {0, 10, 36, 61, 9, 35};
        size_t next = 0;
        const id_generator::Draw draw = [&](int bound) {
            [&] { QCOMPARE(bound, 62); }();
            return draws[next++];
        };
        QCOMPARE(id_generator::Candidate(6, Classes{true, true, true, false}, draw),
                 QStringLiteral("0Aaz9Z"));
        const id_generator::Draw never = [](int) -> int {
            [] { QFAIL("no draw expected"); }();
            return 0;
        };
        QCOMPARE(id_generator::Candidate(0, Classes{true, true, true, true}, never), QString());
        QCOMPARE(id_generator::Candidate(8, Classes{}, never), QString());
    }

    // Every character of the selected classes is equally likely. A chi-square test
    // over 90 000 draws of all 90 characters; 89 degrees of freedom give a mean
    // of 89, and the bound 200 lies far out (p below 1e-9), so a fair source
    // never fails it, while a missing character or a bias of a few percent does.
    void uniform() {
        const Classes all{true, true, true, true};
        const int perChar = 1000;
        QHash<QChar, int> counts;
        for (int i = 0; i < 90; ++i) {
            const QString s = id_generator::Candidate(perChar, all, id_generator::SystemDraw);
            for (QChar ch : s) ++counts[ch];
        }
        QCOMPARE(counts.size(), 90);
        double chi2 = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            QVERIFY(it.key() >= u'!' && it.key() <= u'z');
            const double diff = it.value() - perChar;
            chi2 += diff * diff / perChar;
        }
        QVERIFY2(chi2 < 200, qPrintable(QStringLiteral("chi-square %1").arg(chi2)));
    }

    void systemDrawBounds() {
        for (int bound : {1, 2, 10, 90}) {
            for (int i = 0; i < 200; ++i) {
                const int r = id_generator::SystemDraw(bound);
                QVERIFY(r >= 0 && r < bound);
            }
        }
    }

    void parseLength_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");   // -1: no number
        QTest::addColumn<int>("remembered");
        QTest::newRow("8") << "8" << 8 << 8;
        QTest::newRow("99") << "99" << 99 << 99;
        QTest::newRow("0") << "0" << 0 << 0;
        QTest::newRow("00") << "00" << 0 << 0;
        QTest::newRow("empty") << "" << -1 << 8;
        QTest::newRow("letters") << "ab" << -1 << 8;
        QTest::newRow("minus") << "-5" << -1 << 8;
        QTest::newRow("blank") << " 5" << -1 << 8;
        QTest::newRow("full-width digit") << "５" << -1 << 8;
        QTest::newRow("16-bit top") << "32767" << 32767 << 32767;
        QTest::newRow("beyond 16 bits") << "32768" << -1 << 8;
        QTest::newRow("many zeros") << "0000000012" << 12 << 12;
    }
    void parseLength() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(int, remembered);
        const std::optional<qint16> parsed = id_generator::ParseLength(text);
        QCOMPARE(parsed.has_value(), length >= 0);
        if (parsed) QCOMPARE(int(*parsed), length);
        QCOMPARE(int(id_generator::RememberedLength(text)), remembered);
    }

    // ---- Generation through the dialog --------------------------------------

    // Ten rows of the chosen length made only of the chosen classes.
    void generate_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("length");
        QTest::newRow("design options") << 7 << "8";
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
        const QString alphabet = Alphabet(classes);
        InDialog([&](Form2& d) {
            fixture::Retype(d.Text1, QStringLiteral("項目"));
            fixture::Retype(d.Text2, QStringLiteral("id"));
            SetClasses(d, classes);
            d.Text3->setFocus();
            fixture::Retype(d.Text3, length);
            fixture::Click(d.Command3);
            const QStringList rows = fixture::Rows(d.List1);
            QCOMPARE(rows.size(), 10);
            for (const QString& row : rows) {
                QCOMPARE(row.size(), length.toInt());
                for (QChar ch : row) QVERIFY2(alphabet.contains(ch), qPrintable(row));
            }
            // Generating touches neither field.
            QCOMPARE(d.Text1->text(), QStringLiteral("項目"));
            QCOMPARE(d.Text2->text(), QStringLiteral("id"));
        });
    }

    // The characters at the ends of every class occur.
    void extremesOccur() {
        InDialog([&](Form2& d) {
            SetClasses(d, Classes{true, true, true, true});
            d.Text3->setText(QStringLiteral("99"));
            QSet<QChar> seen;
            for (int click = 0; click < 4; ++click) {
                d.Command3->click();
                for (const QString& row : fixture::Rows(d.List1))
                    for (QChar ch : row) seen.insert(ch);
            }
            for (QChar ch : QStringLiteral("09AZaz!/:@[`_"))
                QVERIFY2(seen.contains(ch), qPrintable(QString(ch)));
            QCOMPARE(seen.size(), 90);   // and nothing beyond them
        });
    }

    // A second generation replaces all ten rows; the list never grows past ten.
    void secondGenerationReplaces() {
        InDialog([&](Form2& d) {
            d.Command3->click();
            const QStringList first = fixture::Rows(d.List1);
            fixture::ClickRow(d.List1, 5);
            d.Command3->click();
            const QStringList second = fixture::Rows(d.List1);
            QCOMPARE(second.size(), 10);
            QCOMPARE(fixture::SelectedRow(d.List1), -1);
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
        InDialog([&](Form2& d) {
            d.Command3->click();
            const QStringList before = fixture::Rows(d.List1);
            fixture::ClickRow(d.List1, 1);
            SetClasses(d, FromMask(mask));
            d.Text3->setText(length);
            d.Command3->click();
            QCOMPARE(fixture::Rows(d.List1), before);
            QCOMPARE(fixture::SelectedRow(d.List1), -1);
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
        InDialog([&](Form2& d) {
            d.Text3->setFocus();
            d.Text3->setText(QStringLiteral("12"));
            PlaceCaret(d.Text3, caret);
            QTest::keyClick(d.Text3, Qt::Key_5);
            QCOMPARE(d.Text3->text(), shown);
            QCOMPARE(d.Text3->cursorPosition(), caretAfter);
            QCOMPARE(d.Text3->hasSelectedText(), false);
        });
    }

    void cutBackRule() {
        QVERIFY(!id_generator::CutBack(QStringLiteral("12"), 2));
        QVERIFY(!id_generator::CutBack(QStringLiteral("1234"), 4));
        const auto end = id_generator::CutBack(QStringLiteral("125"), 3);
        QVERIFY(end && end->text == QStringLiteral("25") && end->caret == 2);
        const auto start = id_generator::CutBack(QStringLiteral("512"), 1);
        QVERIFY(start && start->text == QStringLiteral("51") && start->caret == 1);
    }

    // Only digits and the backspace reach the field; other characters, control
    // characters included, are discarded, while keys that type nothing still work.
    // The field holds "12" with the caret at the end (at the start for Delete).
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");   // the key's text
        QTest::addColumn<bool>("thenDigit");  // then type "3"
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << false << "12";
        QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << "-" << false << "12";
        QTest::newRow("blank") << int(Qt::Key_Space) << 0 << " " << false << "12";
        QTest::newRow("full-width digit") << int(Qt::Key_unknown) << 0 << "３" << false << "12";
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << false << "12";
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << true << "23";
        QTest::newRow("digit") << int(Qt::Key_3) << 0 << "3" << false << "23";
        QTest::newRow("keypad digit") << int(Qt::Key_3) << int(Qt::KeypadModifier) << "3" << false << "23";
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
        InDialog([&](Form2& d) {
            d.Text3->setFocus();
            d.Text3->setText(QStringLiteral("12"));
            PlaceCaret(d.Text3, key == Qt::Key_Delete ? 0 : 2);
            QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), typed);
            QApplication::sendEvent(d.Text3, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), typed);
            QApplication::sendEvent(d.Text3, &release);
            if (thenDigit) QTest::keyClick(d.Text3, Qt::Key_3);
            QCOMPARE(d.Text3->text(), shown);
        });
    }

    // Pasting from the field's context menu still works; the change rule applies.
    void contextMenuPaste() {
        InDialog([&](Form2& d) {
            d.Text3->setFocus();
            d.Text3->setText(QStringLiteral("1"));
            PlaceCaret(d.Text3, 1);
            QGuiApplication::clipboard()->setText(QStringLiteral("34"));
            std::unique_ptr<QMenu> menu(d.Text3->createStandardContextMenu());
            QAction* paste = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
                    paste = action;
            QVERIFY(paste && paste->isEnabled());
            paste->trigger();
            QCOMPARE(d.Text3->text(), QStringLiteral("34"));   // "134" cut back
            d.Text3->selectAll();
            QGuiApplication::clipboard()->setText(QStringLiteral("abcd"));
            paste->trigger();
            QCOMPARE(d.Text3->text(), QStringLiteral("abcd"));
            d.Command3->click();
            QCOMPARE(d.List1->count(), 0);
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
        InDialog([&](Form2& d) {
            d.Text3->setText(QStringLiteral("12"));
            if (byClick) {
                fixture::Click(d.Text3);
            } else {
                d.Check4->setFocus();
                QTest::keyClick(d.Check4, Qt::Key_Tab);
            }
            QCOMPARE(d.window->focusWidget(), static_cast<QWidget*>(d.Text3));
            QCOMPARE(d.Text3->selectedText(), QStringLiteral("12"));
            QTest::keyClick(d.Text3, Qt::Key_7);
            QCOMPARE(d.Text3->text(), QStringLiteral("7"));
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
        InDialog([&](Form2& d) {
            d.Text3->setText(before);
            fixture::Click(up ? d.UpDown1->UpArrow : d.UpDown1->DownArrow);
            QCOMPARE(d.Text3->text(), after);
            // The field takes the focus with the number selected.
            QCOMPARE(d.window->focusWidget(), static_cast<QWidget*>(d.Text3));
            QCOMPARE(d.Text3->selectedText(), after);
        });
    }

    // Typed numbers and arrow clicks mix: each click starts from what is shown; the
    // Up and Down keys step too, in the field and on the focused control.
    void spinFollowsTyping() {
        InDialog([&](Form2& d) {
            QToolButton* upArrow = d.UpDown1->UpArrow;
            fixture::Click(upArrow);
            fixture::Click(upArrow);
            QCOMPARE(d.Text3->text(), QStringLiteral("10"));
            fixture::Retype(d.Text3, QStringLiteral("42"));
            fixture::Click(d.UpDown1->DownArrow);
            QCOMPARE(d.Text3->text(), QStringLiteral("41"));
            QTest::keyClick(d.Text3, Qt::Key_Up);
            QCOMPARE(d.Text3->text(), QStringLiteral("42"));
            d.UpDown1->setFocus();
            QTest::keyClick(d.UpDown1, Qt::Key_Down);
            QTest::keyClick(d.UpDown1, Qt::Key_Down);
            QCOMPARE(d.Text3->text(), QStringLiteral("40"));
            QCOMPARE(d.window->focusWidget(), static_cast<QWidget*>(d.UpDown1));
        });
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    fixture::Prepare(app);
    TestIdGenerator test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_id_generator.moc"
