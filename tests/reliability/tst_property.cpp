/*
 * Checks the key file code with generated data: what the writer accepts must be read back
 * unchanged, and what it refuses must be what the checks for item names and IDs refuse. Random
 * contents are built into bytes in memory and parsed again, and some rounds also go through a real
 * file. A separate pass encodes and decodes each double-byte CP932 character by itself. The random
 * numbers start from fixed seeds, so a failing round comes up again on the next run.
 */
#include <QtTest>

#include "keyfile/prepared_save.h"
#include "keyfile/reader.h"
#include "random_contents.h"
#include "support/test_main.h"
#include "support/whole_file.h"

using keyfile::Contents;
using keyfile::Keys;

namespace {

// The last test starts from kSeed + 1, so it does not replay the numbers drawn for the round
// trips.
constexpr quint32 kSeed = 20261220;

// The upper bound of bounded is exclusive: the first key is 1 to 60, the second 0 to 94.
Keys RandomKeys(QRandomGenerator& random) {
    return Keys{random.bounded(1, 61), random.bounded(0, 95)};
}

QString Show(const Contents& c) {
    QString text = c.password;
    for (qsizetype i = 0; i < c.entries.size(); ++i)
        text += " | " + c.entries.at(i).item + " = " + c.entries.at(i).id;
    return text;
}

}   // namespace

class TestProperty : public QObject {
    Q_OBJECT
private slots:
    void everyCp932CharacterIsStorable();
    void randomListsReadBackIdentical();
    void storableExactlyWhenReadBack();
};

// Whatever a key file can hold in an item name, the writer can store again.
void TestProperty::everyCp932CharacterIsStorable() {
    const QList<QChar>& all = reliability::Cp932DoubleByteCharacters();
    QVERIFY(all.size() > 17000);
    for (QChar c : all) {
        QByteArray bytes;
        QVERIFY2(keyfile::cp932::EncodeForTesting(QString(c), &bytes),
                 qPrintable(QString::number(c.unicode(), 16)));
        QString back;
        QVERIFY(keyfile::cp932::Decode(bytes, &back));
        QCOMPARE(back, QString(c));
    }
}

void TestProperty::randomListsReadBackIdentical() {
    QRandomGenerator random(kSeed);
    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    for (int round = 0; round < 3000; ++round) {
        const Contents c = reliability::RandomContents(random, 30);
        const Keys keys = RandomKeys(random);
        QByteArray bytes;
        QVERIFY(whole_file::Build(c, keys, &bytes).ok());
        const keyfile::ReadResult r = whole_file::Parse(bytes, c.password);
        QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
        QVERIFY2(r.contents == c, qPrintable(QString("round %1: %2").arg(round).arg(Show(c))));
        // Rounds 0, 100 and so on up to 2900 also go through the disk, 30 saves in all to the same
        // path.
        if (round % 100 == 0) {
            QVERIFY(keyfile::Write(path, c, keys).ok());
            QVERIFY(whole_file::Read(path, c.password).contents == c);
        }
    }
}

// The checks the dialogs use agree with the writer, and what they let through
// comes back unchanged.
void TestProperty::storableExactlyWhenReadBack() {
    // 0xd83d is the first half of a surrogate pair and no character by itself.
    const QList<QChar> awkward = {u' ',  u'\t', u'\r', u'\n', QChar(0x7f),   u'é',
                                  u'¥',  u'〜', u'−',  u'€',  QChar(0xd83d), u'ａ',
                                  u'～', u'－', u'ｱ',  u'纊', u'①',          u'\\'};
    QRandomGenerator random(kSeed + 1);
    for (int round = 0; round < 3000; ++round) {
        QString item, id;
        for (int i = random.bounded(6); i > 0; --i)
            item += random.bounded(2) ? reliability::Pick(random, awkward)
                                      : QChar(char16_t(u'!' + random.bounded(94)));
        for (int i = random.bounded(6); i > 0; --i)
            id += random.bounded(3) ? QChar(char16_t(u'!' + random.bounded(94)))
                                    : reliability::Pick(random, awkward);
        Contents c;
        c.password = "pw";
        // The first pair is storable, so a refusal must name entry 1, counted from 0.
        c.entries = test_entries::Pairs({"first", item}, {"x", id});
        QByteArray bytes;
        const keyfile::SaveResult saved = whole_file::Build(c, RandomKeys(random), &bytes);
        const bool itemOk = keyfile::IsWritableItemName(item);
        const bool idOk = keyfile::IsWritableId(id);
        // The item is judged before the ID: when both are bad, BadItem is expected.
        if (!itemOk) {
            QCOMPARE(saved.problem, keyfile::SaveProblem::BadItem);
            QCOMPARE(saved.entry, 1);
        } else if (!idOk) {
            QCOMPARE(saved.problem, keyfile::SaveProblem::BadId);
            QCOMPARE(saved.entry, 1);
        } else {
            QVERIFY(saved.ok());
            QVERIFY2(whole_file::Parse(bytes, "pw").contents == c, qPrintable(Show(c)));
        }
    }
}

VANDOREL_TEST_MAIN(TestProperty)
#include "tst_property.moc"
