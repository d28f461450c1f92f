#include <QtTest>

#include "keyfile/scramble.h"
#include "support/entries.h"
#include "support/test_main.h"

class TestScramble : public QObject {
    Q_OBJECT
private slots:
    void unscrambleInvertsScrambleForEveryKey();
    void workedExamples_data();
    void workedExamples();
    void blankComesBackAsTilde();
};

// Mode 1 must be a permutation of the alphabet for every key and mode 2 its
// inverse; key 94 behaves as key 0.
void TestScramble::unscrambleInvertsScrambleForEveryKey() {
    const QString all = test_entries::Printable();
    for (int key = 0; key <= 94; ++key) {
        const QString scrambled = keyfile::Scramble(all, qint16(key));
        QString sorted = scrambled;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, all);   // stays in the alphabet, nothing lost
        QCOMPARE(keyfile::Unscramble(scrambled, qint16(key)), all);
    }
    QCOMPARE(keyfile::Scramble(all, 94), keyfile::Scramble(all, 0));
    QCOMPARE(keyfile::Unscramble(all, 94), keyfile::Unscramble(all, 0));
}

void TestScramble::workedExamples_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("unscramble");
    QTest::addColumn<QString>("expected");
    // Index p of the alphabet goes to (key + 93 - p) mod 94.
    QTest::newRow("key 0 mirrors") << "!~AZ" << 0 << false << "~!^E";
    QTest::newRow("key 94 as key 0") << "!~" << 94 << false << "~!";
    QTest::newRow("key 5 password block") << "Secret29" << 5 << false << "Q?A2?0rk";
    QTest::newRow("key 17 ID") << "user01" << 17 << false << ";=K>\"!";
    QTest::newRow("key 60") << "p\x7fw" << 60 << false << "k\\d";
    QTest::newRow("unscramble key 17") << ";=K>\"!" << 17 << true << "user01";
    QTest::newRow("unscramble DEL's image") << "\\" << 60 << true << "!";
    QTest::newRow("empty") << "" << 3 << false << "";
}

void TestScramble::workedExamples() {
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(bool, unscramble);
    QFETCH(QString, expected);
    const qint16 k = qint16(key);
    QCOMPARE(unscramble ? keyfile::Unscramble(text, k) : keyfile::Scramble(text, k), expected);
}

// A blank lies outside the alphabet and does not come back: it unscrambles
// to "~", whatever the key.
void TestScramble::blankComesBackAsTilde() {
    for (int key = 0; key <= 94; ++key)
        QCOMPARE(keyfile::Unscramble(keyfile::Scramble(u" ", qint16(key)), qint16(key)),
                 QString("~"));
}

VANDOREL_TEST_MAIN(TestScramble)
#include "tst_scramble.moc"
