// What register refuses in a new entry. A key file may already hold an item
// name with an LF or an empty ID, which the writer keeps; register lets
// neither into a new entry.
#include "core/register_check.h"
#include "support/test_main.h"

using register_check::Problem;

// Lets Problem travel through QTest's data tables, so that addColumn<Problem> and QFETCH can carry
// it. The macro has to stand outside the class and ahead of the first use.
Q_DECLARE_METATYPE(register_check::Problem)

class TestRegisterCheck : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this first, then calls check() once per row. Column names and types must agree
    // with the QFETCH lines there, and each row streams its values in column order.
    void check_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("id");
        QTest::addColumn<Problem>("problem");
        // The ID reaches both ends of the allowed range, ! and ~. The item holds a blank, which is
        // fine here though the same blank in an ID is refused below.
        QTest::newRow("plain") << "銀行 web"
                               << "abc!~" << Problem::None;
        QTest::newRow("empty ID") << "銀行"
                                  << "" << Problem::IdNotSet;
        QTest::newRow("empty item") << ""
                                    << "abc" << Problem::ItemNotSet;
        // Two empty fields give a result of their own, not whichever single problem happens to be
        // tested first.
        QTest::newRow("both empty") << ""
                                    << "" << Problem::NeitherSet;
        // LF, CR and the pair each get a row, so a check that looks for only one of them fails
        // here.
        QTest::newRow("LF in item") << "a\nb"
                                    << "abc" << Problem::ItemNotStorable;
        QTest::newRow("CR in item") << "a\rb"
                                    << "abc" << Problem::ItemNotStorable;
        QTest::newRow("CR LF in item") << "a\r\nb"
                                       << "abc" << Problem::ItemNotStorable;
        // CP932 has no code for é, so the item is refused although it is neither empty nor broken
        // across lines.
        QTest::newRow("item outside CP932") << "café"
                                            << "abc" << Problem::ItemNotStorable;
        QTest::newRow("blank in ID") << "a"
                                     << "a b" << Problem::IdNotStorable;
    }
    void check() {
        QFETCH(QString, item);
        QFETCH(QString, id);
        QFETCH(Problem, problem);
        // The list counts as not full here, so the outcome rests on the two texts alone.
        QCOMPARE(register_check::Check(item, id, false), problem);
    }

    void listFull() {
        // The same valid pair goes in twice and only the last argument differs, so that flag alone
        // must decide the outcome.
        QCOMPARE(register_check::Check("a", "b", true), Problem::ListFull);
        QCOMPARE(register_check::Check("a", "b", false), Problem::None);
        // Any other problem comes first.
        QCOMPARE(register_check::Check("", "b", true), Problem::ItemNotSet);
    }

    // What register says, written out in full.
    void message_data() {
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("text");
        const QString chars = QStringLiteral(
            "半角の英数字と記号（! から ~ まで）だけが使えます。空白や全角文字は使えません。");
        // No problem means no text: the expected string is empty.
        QTest::newRow("none") << Problem::None << QString();
        QTest::newRow("item") << Problem::ItemNotSet << QString("項目が設定されていません。");
        QTest::newRow("ID") << Problem::IdNotSet << QString("IDが設定されていません。");
        QTest::newRow("neither") << Problem::NeitherSet
                                 << QString("項目、IDとも設定されていません。");
        // The limit is spelled out inside the expected text, so changing the number in the message
        // means changing it here too.
        QTest::newRow("list full") << Problem::ListFull
                                   << QString(
                                          "これ以上追加できません。\n"
                                          "登録できる項目は32767件までです。");
        QTest::newRow("item not storable")
            << Problem::ItemNotStorable
            << QString(
                   "項目に使えない文字が含まれています。\n"
                   "改行と、Key Fileに保存できない文字（絵文字や一部の記号など）は使えません。");
        QTest::newRow("ID not storable")
            << Problem::IdNotStorable << "IDに使えない文字が含まれています。\n" + chars;
    }
    void message() {
        QFETCH(Problem, problem);
        QFETCH(QString, text);
        QCOMPARE(register_check::Message(problem), text);
    }
};

VANDOREL_TEST_MAIN(TestRegisterCheck)
#include "tst_register_check.moc"
