// The ID generator's rules without a window: the code-skipping map, the draws,
// reading and remembering the length, and the length field's cut-back.
#include <QHash>
#include <QStringList>

#include "core/id_generator.h"
#include "support/alphabets.h"
#include "support/test_main.h"

using id_generator::Classes;

using alphabets::FromMask;
using alphabets::MaskName;

class TestIdGenerator : public QObject {
    Q_OBJECT

private slots:
    // Drawn codes 33 .. 32 + total map one-to-one and in order onto exactly the
    // characters of the selected classes, for every selection.
    void mapping_data() {
        QTest::addColumn<int>("mask");
        for (int mask = 1; mask < 16; ++mask) QTest::newRow(qPrintable(MaskName(mask))) << mask;
    }
    void mapping() {
        QFETCH(int, mask);
        const Classes classes = FromMask(mask);
        const QString expected = alphabets::OfClasses(classes);
        QCOMPARE(id_generator::Total(classes), int(expected.size()));
        QString mapped;
        for (int drawn = 33; drawn < 33 + id_generator::Total(classes); ++drawn)
            mapped += QChar(char16_t(id_generator::CharacterCode(drawn, classes)));
        QCOMPARE(mapped, expected);
    }

    void candidateFromDraws() {
        // The first opening's options (total 62): 0 -> "0", 10 -> "A", 36 -> "a", 61 -> "z".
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
        for (int i = 0; i < 90 / id_generator::kRows; ++i) {
            const QStringList rows = id_generator::Candidates(perChar, all);
            QCOMPARE(rows.size(), id_generator::kRows);
            for (const QString& s : rows) {
                QCOMPARE(s.size(), perChar);
                for (QChar ch : s) ++counts[ch];
            }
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

    // Each draw below the bound stands for exactly as many bytes as any other:
    // the bytes that would favour the low draws are passed over.
    void drawFromByteIsExact() {
        for (int bound = 1; bound <= 256; ++bound) {
            QList<int> hits(bound, 0);
            int passed = 0;
            for (int byte = 0; byte < 256; ++byte) {
                const std::optional<int> draw = id_generator::DrawFromByte(uchar(byte), bound);
                if (draw) ++hits[*draw];
                else ++passed;
            }
            QCOMPARE(hits, QList<int>(bound, 256 / bound));
            QCOMPARE(passed, 256 % bound);
        }
    }

    // More draws than the first call's bytes cover: the source asks again.
    void systemDrawsBoundsAndRefill() {
        id_generator::SystemDraws draws(1, 90);
        for (int bound : {1, 2, 10, 90, 256}) {
            for (int i = 0; i < 500; ++i) {
                const int r = draws(bound);
                QVERIFY(r >= 0 && r < bound);
            }
        }
    }

    void candidatesOfOneClick() {
        const QStringList rows = id_generator::Candidates(99, Classes{false, false, true, false});
        QCOMPARE(rows.size(), id_generator::kRows);
        for (const QString& row : rows) {
            QCOMPARE(row.size(), 99);
            for (QChar c : row) QVERIFY(c >= u'0' && c <= u'9');
        }
        QVERIFY(rows[0] != rows[1]);
        QVERIFY(id_generator::Candidates(0, Classes{true, true, true, true}).isEmpty());
        QVERIFY(id_generator::Candidates(8, Classes{}).isEmpty());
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
        // Only pasted: beyond the two digits, the most they hold.
        QTest::newRow("100") << "0100" << 99 << 99;
        QTest::newRow("12345") << "12345" << 99 << 99;
        QTest::newRow("16-bit top") << "32767" << 99 << 99;
        QTest::newRow("beyond 16 bits") << "32768" << 99 << 99;
        QTest::newRow("beyond 64 bits") << "123456789012345678901234567890" << 99 << 99;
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

    void cutBackRule() {
        QVERIFY(!id_generator::CutBack(QStringLiteral("12"), 2));
        QVERIFY(!id_generator::CutBack(QStringLiteral("1234"), 4));
        const auto end = id_generator::CutBack(QStringLiteral("125"), 3);
        QVERIFY(end && end->text == QStringLiteral("25") && end->caret == 2);
        const auto start = id_generator::CutBack(QStringLiteral("512"), 1);
        QVERIFY(start && start->text == QStringLiteral("51") && start->caret == 1);
    }
};

VANDOREL_TEST_MAIN(TestIdGenerator)
#include "tst_id_generator.moc"
