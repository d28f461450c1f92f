// When a copied ID is emptied from the clipboard: its time is up, and the
// clipboard still holds what the program put there. The times are the test's
// own, in milliseconds after the first Copy.
#include "core/copied_id_expiry.h"
#include "support/test_main.h"

using Clock = CopiedIdExpiry::Clock;

namespace {

Clock::time_point At(qint64 ms) { return Clock::time_point{} + std::chrono::milliseconds(ms); }

}   // namespace

class TestCopiedIdExpiry : public QObject {
    Q_OBJECT
private slots:
    void expiry_data() {
        // copies: "MS TEXT" each, in order (TEXT may be empty). At lookMs the
        // clipboard is still the program's own with ownText, or another's
        // (owned false). dueMs: -1 when nothing is timed.
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<qint64>("lookMs");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<QString>("ownText");
        QTest::addColumn<qint64>("dueMs");
        QTest::addColumn<bool>("empties");
        const QStringList once{"0 abc"};
        QTest::newRow("emptied at 30 s") << once << 30000ll << true << "abc" << 30000ll << true;
        QTest::newRow("and later") << once << 95000ll << true << "abc" << 30000ll << true;
        QTest::newRow("kept until then") << once << 29999ll << true << "abc" << 30000ll << false;
        QTest::newRow("another program copied since")
            << once << 30000ll << false << QString() << 30000ll << false;
        QTest::newRow("another text copied in the program since")
            << once << 30000ll << true << "xyz" << 30000ll << false;
        QTest::newRow("the same text, blank since")
            << once << 30000ll << true << "" << 30000ll << false;
        const QStringList twice{"0 abc", "20000 abc"};
        QTest::newRow("second Copy at 20 s: kept at 30 s")
            << twice << 30000ll << true << "abc" << 50000ll << false;
        QTest::newRow("second Copy at 20 s: emptied at 50 s")
            << twice << 50000ll << true << "abc" << 50000ll << true;
        QTest::newRow("another ID copied at 20 s: emptied at 50 s")
            << QStringList{"0 abc", "20000 def"} << 50000ll << true << "def" << 50000ll << true;
        QTest::newRow("another ID copied at 20 s: the first one's text is not ours")
            << QStringList{"0 abc", "20000 def"} << 50000ll << true << "abc" << 50000ll << false;
        QTest::newRow("empty-text Copy starts nothing")
            << QStringList{"0 "} << 30000ll << true << "" << -1ll << false;
        QTest::newRow("empty-text Copy after an ID: nothing left timed")
            << QStringList{"0 abc", "10000 "} << 30000ll << true << "" << -1ll << false;
        QTest::newRow("an ID after an empty-text Copy")
            << QStringList{"0 ", "10000 abc"} << 40000ll << true << "abc" << 40000ll << true;
    }
    void expiry() {
        QFETCH(QStringList, copies);
        QFETCH(qint64, lookMs);
        QFETCH(bool, owned);
        QFETCH(QString, ownText);
        QFETCH(qint64, dueMs);
        QFETCH(bool, empties);
        CopiedIdExpiry expiry;
        QVERIFY(!expiry.due());
        for (const QString& copy : copies) {
            const qsizetype space = copy.indexOf(u' ');
            expiry.copied(copy.mid(space + 1), At(copy.left(space).toLongLong()));
        }
        QCOMPARE(expiry.due(), dueMs < 0 ? std::nullopt : std::optional(At(dueMs)));
        const std::optional<QString> holding = owned ? std::optional(ownText) : std::nullopt;
        QCOMPARE(expiry.mayEmpty(At(lookMs), holding), empties);
    }

    // Once emptied (or found replaced), the copy is done with: nothing is due,
    // and the same text found later is left alone.
    void forgotten() {
        CopiedIdExpiry expiry;
        expiry.copied(QStringLiteral("abc"), At(0));
        expiry.forget();
        QVERIFY(!expiry.due());
        QVERIFY(!expiry.mayEmpty(At(60000), QStringLiteral("abc")));
    }
};

VANDOREL_TEST_MAIN(TestCopiedIdExpiry)
#include "tst_copied_id_expiry.moc"
