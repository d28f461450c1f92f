// The entry list: add with its limit, replace, remove with the entry to select
// next, moves at the ends, and the rows it shows as a model.
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "core/entry_list.h"
#include "support/entries.h"
#include "support/test_main.h"

namespace {

// The first `count` of a, b, c with IDs 1, 2, 3.
keyfile::Entries Three(int count = 3) {
    return test_entries::Pairs(QStringList{"a", "b", "c"}.first(count), {"1", "2", "3"});
}

QStringList Shown(const EntryList& list) {
    QStringList out;
    for (int row = 0; row < list.rowCount(); ++row)
        out.append(list.data(list.index(row)).toString());
    return out;
}

}   // namespace

class TestEntryList : public QObject {
    Q_OBJECT
private slots:
    void addAppendsUpToTheLimit() {
        EntryList list;
        QAbstractItemModelTester tester(&list);
        QCOMPARE(list.add({"銀行", "Bank#01"}), 0);
        QCOMPARE(list.add({"銀行", "dup"}), 1);   // the same name again is a second entry
        QCOMPARE(Shown(list), (QStringList{"銀行", "銀行"}));

        keyfile::Entries full;
        for (int i = 0; i < keyfile::kMaxEntries; ++i) full.append({QString::number(i), "x"});
        list.reset(full);
        QVERIFY(list.isFull());
        QCOMPARE(list.add({"one more", "y"}), -1);
        QCOMPARE(list.count(), keyfile::kMaxEntries);
    }

    void replaceKeepsPlace() {
        EntryList list;
        list.reset(Three());
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        list.replace(1, {"B", "two"});
        QCOMPARE(list.entries(), test_entries::Pairs({"a", "B", "c"}, {"1", "two", "3"}));
        QCOMPARE(changed.count(), 1);
    }

    // Which entry a delete selects next, for every position in lists of 1 to 3.
    void removeSelectsNext_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("next");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("only") << 1 << 0 << -1 << QStringList{};
        QTest::newRow("first of two") << 2 << 0 << 0 << QStringList{"b"};
        QTest::newRow("last of two") << 2 << 1 << 0 << QStringList{"a"};
        QTest::newRow("middle of three") << 3 << 1 << 1 << QStringList{"a", "c"};
        QTest::newRow("last of three") << 3 << 2 << 1 << QStringList{"a", "b"};
        QTest::newRow("nothing selected") << 3 << -1 << -1 << QStringList{"a", "b", "c"};
    }
    void removeSelectsNext() {
        QFETCH(int, count);
        QFETCH(int, removed);
        QFETCH(int, next);
        QFETCH(QStringList, left);
        EntryList list;
        QAbstractItemModelTester tester(&list);
        list.reset(Three(count));
        QCOMPARE(list.remove(removed), next);
        QCOMPARE(test_entries::Items(list.entries()), left);
        QCOMPARE(Shown(list), left);
    }

    // Moves swap an entry with its neighbour, item and ID together; at the ends,
    // with nothing selected or a single entry nothing changes.
    void moves_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::newRow("up from the middle") << 3 << true << 1 << 0 << "bac";
        QTest::newRow("up from the last") << 3 << true << 2 << 1 << "acb";
        QTest::newRow("up on the first") << 3 << true << 0 << -1 << "abc";
        QTest::newRow("up, nothing selected") << 3 << true << -1 << -1 << "abc";
        QTest::newRow("up, single entry") << 1 << true << 0 << -1 << "a";
        QTest::newRow("down from the first") << 3 << false << 0 << 1 << "bac";
        QTest::newRow("down from the middle") << 3 << false << 1 << 2 << "acb";
        QTest::newRow("down on the last") << 3 << false << 2 << -1 << "abc";
        QTest::newRow("down, nothing selected") << 3 << false << -1 << -1 << "abc";
        QTest::newRow("down, single entry") << 1 << false << 0 << -1 << "a";
    }
    void moves() {
        QFETCH(int, count);
        QFETCH(bool, up);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        EntryList list;
        QAbstractItemModelTester tester(&list);
        list.reset(Three(count));
        QCOMPARE(up ? list.moveUp(from) : list.moveDown(from), to);
        QString items, ids;
        for (const Entry& e : list.entries()) {
            items += e.item;
            ids += e.id;
        }
        QCOMPARE(items, order);
        // Each ID stays with its item: a=1, b=2, c=3.
        for (const Entry& e : list.entries())
            QCOMPARE(e.id.front().unicode() - u'1', e.item.front().unicode() - u'a');
        QCOMPARE(Shown(list).join(QString()), order);
    }
};

VANDOREL_TEST_MAIN(TestEntryList)
#include "tst_entry_list.moc"
