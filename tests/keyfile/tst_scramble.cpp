#include <QtTest>

#include "keyfile/key_file.h"
#include "support/entries.h"
#include "support/test_main.h"

class TestScramble : public QObject {
    Q_OBJECT
private slots:
    void unscrambleInvertsScrambleForEveryKey();
    void workedExamples_data();
    void workedExamples();
    void otherModesGiveNothing();
    void blankComesBackAsTilde();
};

// Mode 1 must be a permutation of the alphabet for every key and mode 2 its
// inverse; key 94 behaves as key 0.
void TestScramble::unscrambleInvertsScrambleForEveryKey() {
    const QString all = test_entries::Printable();
    for (int key = 0; key <= 94; ++key) {
        const QString scrambled = Scramble(all, qint16(key), 1);
        QString sorted = scrambled;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, all);   // stays in the alphabet, nothing lost
        QCOMPARE(Scramble(scrambled, qint16(key), 2), all);
    }
    QCOMPARE(Scramble(all, 94, 1), Scramble(all, 0, 1));
    QCOMPARE(Scramble(all, 94, 2), Scramble(all, 0, 2));
}

void TestScramble::workedExamples_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    // Index p of the alphabet goes to (key + 93 - p) mod 94.
    QTest::newRow("key 0 mirrors") << "!~AZ" << 0 << 1 << "~!^E";
    QTest::newRow("key 94 as key 0") << "!~" << 94 << 1 << "~!";
    QTest::newRow("key 5 password block") << "Secret29" << 5 << 1 << "Q?A2?0rk";
    QTest::newRow("key 17 ID") << "user01" << 17 << 1 << ";=K>\"!";
    QTest::newRow("key 60") << "p\x7fw" << 60 << 1 << "k\\d";
    QTest::newRow("unscramble key 17") << ";=K>\"!" << 17 << 2 << "user01";
    QTest::newRow("unscramble DEL's image") << "\\" << 60 << 2 << "!";
    QTest::newRow("empty") << "" << 3 << 1 << "";
}

void TestScramble::workedExamples() {
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    QCOMPARE(Scramble(text, qint16(key), qint16(mode)), expected);
}

void TestScramble::otherModesGiveNothing() {
    for (int mode : {0, 3, -1, 32767}) QCOMPARE(Scramble(u"abc", 7, qint16(mode)), QString());
}

// A blank lies outside the alphabet and does not come back: it unscrambles
// to "~", whatever the key.
void TestScramble::blankComesBackAsTilde() {
    for (int key = 0; key <= 94; ++key)
        QCOMPARE(Scramble(Scramble(u" ", qint16(key), 1), qint16(key), 2), QString("~"));
}

VANDOREL_TEST_MAIN(TestScramble)
#include "tst_scramble.moc"
