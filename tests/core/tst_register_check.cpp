// What register refuses in a new entry. A key file may already hold an item
// name with an LF or an empty ID, which the writer keeps; register lets
// neither into a new entry.
#include "core/register_check.h"
#include "keyfile/key_file.h"
#include "support/test_main.h"

using register_check::Problem;

Q_DECLARE_METATYPE(register_check::Problem)

class TestRegisterCheck : public QObject {
    Q_OBJECT
private slots:
    void check_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("id");
        QTest::addColumn<Problem>("problem");
        QTest::newRow("plain") << "銀行 web"
                               << "abc!~" << Problem::None;
        QTest::newRow("empty ID") << "銀行"
                                  << "" << Problem::IdNotSet;
        QTest::newRow("empty item") << ""
                                    << "abc" << Problem::ItemNotSet;
        QTest::newRow("both empty") << ""
                                    << "" << Problem::NeitherSet;
        QTest::newRow("LF in item") << "a\nb"
                                    << "abc" << Problem::ItemNotStorable;
        QTest::newRow("CR in item") << "a\rb"
                                    << "abc" << Problem::ItemNotStorable;
        QTest::newRow("CR LF in item") << "a\r\nb"
                                       << "abc" << Problem::ItemNotStorable;
        QTest::newRow("item outside CP932") << "café"
                                            << "abc" << Problem::ItemNotStorable;
        QTest::newRow("blank in ID") << "a"
                                     << "a b" << Problem::IdNotStorable;
    }
    void check() {
        QFETCH(QString, item);
        QFETCH(QString, id);
        QFETCH(Problem, problem);
        QCOMPARE(register_check::Check(item, id, false), problem);
    }

    void listFull() {
        QCOMPARE(register_check::Check("a", "b", true), Problem::ListFull);
        QCOMPARE(register_check::Check("a", "b", false), Problem::None);
        // Any other problem comes first.
        QCOMPARE(register_check::Check("", "b", true), Problem::ItemNotSet);
    }
};

VANDOREL_TEST_MAIN(TestRegisterCheck)
#include "tst_register_check.moc"
