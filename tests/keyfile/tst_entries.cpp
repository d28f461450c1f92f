#include <QtTest>

#include "keyfile/entries.h"
#include "keyfile/reader.h"
#include "support/test_main.h"
#include "support/whole_file.h"

using keyfile::Entries;

Q_DECLARE_METATYPE(Entry)

namespace {

// A character beyond the BMP (two UTF-16 units), and an emoji of two of them.
const QString kWide = QStringLiteral("\U00020BB7");
const QString kFlag = QStringLiteral("\U0001F1EF\U0001F1F5");

// One step of an edit script: "a ITEM ID" appends, "r I ITEM ID" replaces,
// "d I" removes, "s I J" swaps; fields apart by "|", so texts may hold blanks.
void Apply(const QString& step, Entries* table, QList<Entry>* list) {
    const QStringList f = step.split(u'|');
    const QString& op = f[0];
    if (op == "a") {
        table->append(Entry{f[1], f[2]});
        list->append(Entry{f[1], f[2]});
    } else if (op == "r") {
        table->replace(f[1].toInt(), Entry{f[2], f[3]});
        (*list)[f[1].toInt()] = Entry{f[2], f[3]};
    } else if (op == "d") {
        table->removeAt(f[1].toInt());
        list->removeAt(f[1].toInt());
    } else if (op == "s") {
        table->swapItemsAt(f[1].toInt(), f[2].toInt());
        list->swapItemsAt(f[1].toInt(), f[2].toInt());
    } else {
        qFatal("unknown step %s", qPrintable(step));
    }
}

qsizetype TextOf(const QList<Entry>& list) {
    qsizetype characters = 0;
    for (const Entry& e : list) characters += e.item.size() + e.id.size();
    return characters;
}

Entries TableOf(const QList<Entry>& list) {
    Entries table;
    for (const Entry& e : list) table.append(e);
    return table;
}

QByteArray Slurp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}   // namespace

class TestEntries : public QObject {
    Q_OBJECT
private slots:
    void editsKeepEveryEntry_data();
    void editsKeepEveryEntry();
    void equality_data();
    void equality();
    void aCopyKeepsItsEntries();
    void aCopyEqualsItsTableUntilEdited_data();
    void aCopyEqualsItsTableUntilEdited();
    void manyEditsKeepTheBlockSmall();
    void fileRoundTrip_data();
    void fileRoundTrip();
    void editedTableWritesAsAFreshOne();
};

void TestEntries::editsKeepEveryEntry_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("appends") << QStringList{"a|銀行|b-1", "a|メール|m-2", "a|x|y"};
    QTest::newRow("empty texts") << QStringList{"a||",   "a|item|", "a||id", "r|0||",
                                                "r|1||", "s|0|2",   "d|1",   "a||"};
    QTest::newRow("beyond the BMP") << QStringList{"a|" + kWide + "|x",
                                                   "a|a" + kFlag + "b|" + kWide,
                                                   "s|0|1",
                                                   "r|0|" + kFlag + kFlag + "|" + kWide + "z",
                                                   "d|1",
                                                   "a|" + kWide + "|"};
    QTest::newRow("replace the middle, longer and shorter")
        << QStringList{"a|one|1", "a|two|2",        "a|three|3", "r|1|a much longer name|22",
                       "r|1|t|",  "r|1|two again|2"};
    QTest::newRow("remove first, last, only")
        << QStringList{"a|a|1", "a|b|2", "a|c|3", "d|0", "d|1", "d|0", "a|new|n"};
    QTest::newRow("swap, then edit the swapped")
        << QStringList{"a|a|1", "a|b|2", "a|c|3", "s|0|2", "r|0|C|33", "s|1|2", "d|2"};
    QTest::newRow("swap with itself") << QStringList{"a|a|1", "s|0|0", "r|0|b|2"};
    // Each replace leaves more text unused than the list uses: the block is
    // built again on the way, and every entry must come through it.
    QTest::newRow("compaction on replace") << QStringList{"a|a|1",   "a|b|2",
                                                          "a|c|3",   "r|0|long item one|x",
                                                          "r|0|A|",  "r|2|" + kWide + "|c",
                                                          "r|2|c|3", "r|1|bb|22",
                                                          "r|1|b|2", "r|0|a|1"};
    QTest::newRow("compaction on remove") << QStringList{
        "a|a long first name|first-id", "a|b|2", "a|c|3", "d|0", "d|1", "a|d|4", "d|0", "d|0"};
}

// The table against a plain list of entries under the same edits: after
// every step the same entries, in the same order, and never more unused text
// in the block than used.
void TestEntries::editsKeepEveryEntry() {
    QFETCH(QStringList, steps);
    Entries table;
    QList<Entry> list;
    for (const QString& step : steps) {
        Apply(step, &table, &list);
        QCOMPARE(table.size(), list.size());
        QCOMPARE(table.isEmpty(), list.isEmpty());
        for (qsizetype i = 0; i < list.size(); ++i) {
            QCOMPARE(table.at(i), list[i]);
            QCOMPARE(table.item(i).toString(), list[i].item);
            QCOMPARE(table.id(i).toString(), list[i].id);
        }
        QList<Entry> iterated;
        for (const Entry& e : table) iterated.append(e);
        QCOMPARE(iterated, list);
        QVERIFY2(table.blockSizeForTesting() <= 2 * TextOf(list), qPrintable(step));
        QVERIFY(table == TableOf(list));
    }
}

void TestEntries::equality_data() {
    QTest::addColumn<QList<Entry>>("a");
    QTest::addColumn<QList<Entry>>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("both empty") << QList<Entry>{} << QList<Entry>{} << true;
    QTest::newRow("same") << QList<Entry>{{"a", "1"}, {"b", "2"}}
                          << QList<Entry>{{"a", "1"}, {"b", "2"}} << true;
    // The same text end to end, split otherwise.
    QTest::newRow("item and ID apart elsewhere")
        << QList<Entry>{{"ab", "c"}} << QList<Entry>{{"a", "bc"}} << false;
    QTest::newRow("entries apart elsewhere")
        << QList<Entry>{{"a", "1"}, {"b", "2"}} << QList<Entry>{{"a", "1b"}, {"", "2"}} << false;
    QTest::newRow("other order") << QList<Entry>{{"a", "1"}, {"b", "2"}}
                                 << QList<Entry>{{"b", "2"}, {"a", "1"}} << false;
    QTest::newRow("empty list, one empty entry")
        << QList<Entry>{} << QList<Entry>{{"", ""}} << false;
    QTest::newRow("one more") << QList<Entry>{{"a", "1"}} << QList<Entry>{{"a", "1"}, {"a", "1"}}
                              << false;
    QTest::newRow("beyond the BMP, other half")
        << QList<Entry>{{kWide, ""}} << QList<Entry>{{kWide.left(1), kWide.mid(1)}} << false;
}

// Equal when the entries are, also when their texts lie elsewhere in the
// block (the second table is the first edited back into the same entries).
void TestEntries::equality() {
    QFETCH(QList<Entry>, a);
    QFETCH(QList<Entry>, b);
    QFETCH(bool, equal);
    const Entries first = TableOf(a);
    Entries second;
    second.append(Entry{"placeholder", "p"});
    for (const Entry& e : b) second.append(e);
    second.removeAt(0);
    if (!b.isEmpty()) second.replace(0, b[0]);
    QCOMPARE(first == second, equal);
    QCOMPARE(second == first, equal);
    QVERIFY(first == TableOf(a));
}

// A copy (what a save writes from, in a thread of its own) keeps its entries
// while the table it was copied from is edited, compacted and read into.
void TestEntries::aCopyKeepsItsEntries() {
    Entries table{{"銀行", "b-1"}, {kWide, "w-2"}, {"メール", "m-3"}};
    const Entries copy = table;
    const QStringView before = copy.item(1);
    table.replace(1, Entry{"changed", "c"});
    table.removeAt(0);
    table.removeAt(0);
    table.replace(0, Entry{"again", "a"});
    table.textToAppendTo()->append(u"stray");
    QCOMPARE(copy, (Entries{{"銀行", "b-1"}, {kWide, "w-2"}, {"メール", "m-3"}}));
    QCOMPARE(copy.item(1).toString(), kWide);
    QCOMPARE(before.toString(), kWide);
    QCOMPARE(table, (Entries{{"again", "a"}}));
}

void TestEntries::aCopyEqualsItsTableUntilEdited_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("equal");
    QTest::newRow("not edited") << QStringList{} << true;
    QTest::newRow("two swapped") << QStringList{"s|0|1"} << false;
    QTest::newRow("swapped and back") << QStringList{"s|0|1", "s|0|1"} << true;
    QTest::newRow("replaced by the same texts") << QStringList{"r|1|メール|m-2"} << true;
    QTest::newRow("an ID replaced") << QStringList{"r|1|メール|m-9"} << false;
    QTest::newRow("one appended") << QStringList{"a|x|y"} << false;
    QTest::newRow("appended and removed") << QStringList{"a|x|y", "d|3"} << true;
    QTest::newRow("the last removed") << QStringList{"d|2"} << false;
}

// A copy (what a save written ahead was made from) equals the table it was
// copied from for as long as the entries are the same: however they were
// edited, and whether or not they share their block.
void TestEntries::aCopyEqualsItsTableUntilEdited() {
    QFETCH(QStringList, steps);
    QFETCH(bool, equal);
    Entries table{{"銀行", "b-1"}, {"メール", "m-2"}, {kWide, "w-3"}};
    QList<Entry> list(table.begin(), table.end());
    const Entries copy = table;
    for (const QString& step : steps) Apply(step, &table, &list);
    QCOMPARE(copy == table, equal);
    QCOMPARE(table == copy, equal);
}

// Editing one entry over and over: the block stays within twice the text
// the entries hold, however many edits there were.
void TestEntries::manyEditsKeepTheBlockSmall() {
    Entries table;
    for (int i = 0; i < 100; ++i) table.append(Entry{QString("item %1").arg(i), "id"});
    for (int round = 0; round < 10000; ++round) {
        const int i = round % 100;
        table.replace(i, Entry{QString("item %1 take %2").arg(i).arg(round % 7), "id"});
        QVERIFY(table.blockSizeForTesting() <= 2 * 100 * (QString("item 99 take 6").size() + 2));
    }
    for (int i = 0; i < 100; ++i)
        QCOMPARE(table.at(i), (Entry{QString("item %1 take %2").arg(i).arg((9900 + i) % 7), "id"}));
}

void TestEntries::fileRoundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("key1");
    QTest::addColumn<int>("key2");
    QTest::newRow("current.dat") << Slurp(FIXTURES_DIR "/current.dat") << 5 << 17;
    QTest::newRow("windows_bytes.dat") << Slurp(FIXTURES_DIR "/windows_bytes.dat") << 5 << 17;
    QTest::newRow("empty_list.dat") << Slurp(FIXTURES_DIR "/empty_list.dat") << 30 << 59;
    // Long names decode along another path than short ones; empty names and
    // IDs have no text at all.
    keyfile::Contents c;
    c.password = "pass";
    for (int i = 0; i < 3000; ++i) {
        const QString name = i % 10 == 0   ? QString()
                             : i % 10 == 1 ? QString("銀行 %1 ").arg(i).repeated(100)
                                           : QString("項目～－ %1 web").arg(i);
        c.entries.append(Entry{name, i % 7 == 0 ? QString() : QString("id!%1~").arg(i)});
    }
    QByteArray built;
    QVERIFY(whole_file::Build(c, keyfile::Keys{12, 40}, &built).ok());
    QTest::newRow("3000 entries") << built << 12 << 40;
}

// A key file parsed into the table and written from it: the same bytes.
void TestEntries::fileRoundTrip() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, key1);
    QFETCH(int, key2);
    QVERIFY(!bytes.isEmpty());
    const keyfile::ReadResult read = keyfile::Parse(bytes);
    QCOMPARE(read.outcome, keyfile::ReadOutcome::Read);
    // The table holds the file's text and nothing else.
    qsizetype characters = 0;
    for (const Entry& e : read.contents.entries) characters += e.item.size() + e.id.size();
    QCOMPARE(read.contents.entries.blockSizeForTesting(), characters);
    QByteArray written;
    QVERIFY(whole_file::Build(read.contents, keyfile::Keys{key1, key2}, &written).ok());
    QCOMPARE(written, bytes);
}

// Edits leave unused text in the block; the writer must write only the
// entries' own, as a table made afresh from them does.
void TestEntries::editedTableWritesAsAFreshOne() {
    QByteArray bytes = Slurp(FIXTURES_DIR "/current.dat");
    keyfile::ReadResult read = keyfile::Parse(bytes);
    QCOMPARE(read.outcome, keyfile::ReadOutcome::Read);
    keyfile::Contents edited = read.contents;
    Entries& e = edited.entries;
    QCOMPARE(e.size(), 5);
    e.replace(1, Entry{"メール（新）", "new~id"});
    e.swapItemsAt(0, 4);
    e.removeAt(2);
    e.append(Entry{"", "!"});
    keyfile::Contents fresh = edited;
    fresh.entries = Entries{};
    for (const Entry& entry : e) fresh.entries.append(entry);
    QVERIFY(e.blockSizeForTesting() > fresh.entries.blockSizeForTesting());
    QByteArray fromEdited, fromFresh;
    QVERIFY(whole_file::Build(edited, keyfile::Keys{9, 3}, &fromEdited).ok());
    QVERIFY(whole_file::Build(fresh, keyfile::Keys{9, 3}, &fromFresh).ok());
    QCOMPARE(fromEdited, fromFresh);
    const keyfile::ReadResult back = keyfile::Parse(fromEdited);
    QCOMPARE(back.contents.entries, fresh.entries);
}

VANDOREL_TEST_MAIN(TestEntries)
#include "tst_entries.moc"
