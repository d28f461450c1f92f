#include <QtTest>

#include "keyfile/capped_read.h"
#include "keyfile/cp932.h"
#include "keyfile/reader.h"
#include "support/entries.h"
#include "support/test_main.h"
#include "support/whole_file.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstring>

// Named pipes, devices, symbolic links and files the system makes up as they
// are read are POSIX matters; the Windows build leaves their cases out.
#ifndef _WIN32
#include "hostile.h"
#define POSIX_FILES 1
#endif

using keyfile::Damage;
using keyfile::ReadOutcome;

Q_DECLARE_METATYPE(keyfile::Damage)
Q_DECLARE_METATYPE(keyfile::FileKind)

namespace {

QString FixturePath(const QString& name) { return QStringLiteral(FIXTURES_DIR "/") + name; }

QByteArray Fixture(const QString& name) {
    QFile file(FixturePath(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// The password line of current.dat: password "Secret9", key1 5, key2 17.
const QByteArray kLine1 = "*&Q?A2?0rk";
const QString kPassword = "Secret9";

QByteArray Lines(const QList<QByteArray>& lines, const QByteArray& end = "\r\n") {
    QByteArray bytes;
    for (const QByteArray& line : lines) bytes += line + end;
    return bytes;
}

QByteArray ManyEntries(int count) {
    QByteArray bytes = Lines({"0", "0", "0", "0", "0"});
    for (int i = 0; i < count; ++i) bytes += "item\r\nid\r\n";
    return bytes;
}

}   // namespace

class TestRead : public QObject {
    Q_OBJECT
private slots:
    void readsFixtures_data();
    void readsFixtures();
    void zeroBytesAreEmpty();
    void wrongPasswordPassesNothingOn_data();
    void wrongPasswordPassesNothingOn();
    void readBeforeThePassword();
    void lineEndings_data();
    void lineEndings();
    void lastLineWithoutItsEnd_data();
    void lastLineWithoutItsEnd();
    void numbers_data();
    void numbers();
    void damagedFiles_data();
    void damagedFiles();
    void mostEntries();
    void largeFilesRead_data();
    void largeFilesRead();
    void unreadable_data();
    void unreadable();
    void probe();
#ifdef POSIX_FILES
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
#endif
    void theCap_data();
    void theCap();
    void hugeLineReadsWhole();
#ifdef POSIX_FILES
    void fileWithoutASizeReadsWhole();
#endif
    void moreThanTheSizeSaid_data();
    void moreThanTheSizeSaid();
};

void TestRead::readsFixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("currentLayout");
    QTest::addColumn<QList<int>>("header");   // left, top, X, Y, N
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("current layout, CP932 names")
        << "current.dat" << kPassword << true << QList<int>{1440, 2880, -120, 300, 1}
        << QStringList{"銀行", "メール～", "A－B", "ｱｲｳ web ", "①番"}
        << QStringList{"user01", "p@ss~W0rd!", "~!}", "Z", "x"};
    // No password line: any password goes, IDs are plain text and kept as they are.
    QTest::newRow("older layout") << "older.dat"
                                  << "whatever" << false << QList<int>{1200, 900, 300, 450, 0}
                                  << QStringList{"旧メモ", "Mail"}
                                  << QStringList{"plain id", "abc~XYZ"};
    // Key 2 of 94 is stored as DEL and reads back as key 0: the IDs are the same.
    QTest::newRow("lone CR, key1 60, key2 94")
        << "lone_cr.dat"
        << "pw" << true << QList<int>{-15, 0, 7, 8, 0} << QStringList{"item one", "two"}
        << QStringList{"alpha", "B~!2"};
    // Blanks and tabs around; 1.5 and 2.5 go to 2, -0.5 to 0; 99999 clamped; flag 2 reads as 0.
    QTest::newRow("numbers") << "numbers.dat" << kPassword << true << QList<int>{2, 2, 0, 32767, 0}
                             << QStringList{"n"} << QStringList{"id-1"};
    // A hand-edited item name with LFs in it: a lone LF does not end a line.
    QTest::newRow("LF inside an item name")
        << "lf_in_item.dat" << kPassword << true << QList<int>{0, 0, 0, 0, 0}
        << QStringList{"a\nb\nc"} << QStringList{"real"};
    QTest::newRow("older layout, empty ID") << "older_empty_id.dat"
                                            << "any" << false << QList<int>{0, 0, 0, 0, 0}
                                            << QStringList{"mail", "web"} << QStringList{"", "abc"};
    // Written on Windows: the five single bytes its code page 932 reads beyond
    // the usual table.
    QTest::newRow("Windows' single bytes")
        << "windows_bytes.dat" << kPassword << true << QList<int>{0, 0, 0, 0, 0}
        << QStringList{QStringLiteral("a\u0080b"), QStringLiteral("\uF8F0"),
                       QStringLiteral("\uF8F1\uF8F2\uF8F3あ")}
        << QStringList{"user01", "Z", "x"};
    QTest::newRow("empty list, one-character password")
        << "empty_list.dat"
        << "a" << true << QList<int>{0, 0, 0, 0, 0} << QStringList{} << QStringList{};
}

void TestRead::readsFixtures() {
    QFETCH(QString, file);
    QFETCH(QString, password);
    QFETCH(bool, currentLayout);
    QFETCH(QList<int>, header);
    QFETCH(QStringList, items);
    QFETCH(QStringList, ids);

    const keyfile::ReadResult r = whole_file::Read(FixturePath(file), password);
    QCOMPARE(r.outcome, ReadOutcome::Read);
    QCOMPARE(r.currentLayout, currentLayout);
    const keyfile::Contents& c = r.contents;
    QCOMPARE(c.password, currentLayout ? password : QString());
    QCOMPARE(test_entries::Header(c.settings), header);
    QCOMPARE(test_entries::Items(c.entries), items);
    QCOMPARE(test_entries::Ids(c.entries), ids);
}

void TestRead::zeroBytesAreEmpty() {
    const keyfile::ReadResult r = whole_file::Read(FixturePath("empty.dat"), "anything");
    QCOMPARE(r.outcome, ReadOutcome::Empty);
    QVERIFY(r.contents.entries.isEmpty());
}

void TestRead::wrongPasswordPassesNothingOn_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("password");
    QTest::newRow("other case") << Fixture("current.dat") << "secret9";
    QTest::newRow("prefix") << Fixture("current.dat") << "Secret";
    QTest::newRow("longer") << Fixture("current.dat") << "Secret99";
    QTest::newRow("empty") << Fixture("current.dat") << "";
    // A broken rest does not matter: the password is told first.
    QTest::newRow("damaged rest") << kLine1 + "\r\nnot a number\r\n\x81\r\n"
                                  << "Secret8";
}

void TestRead::wrongPasswordPassesNothingOn() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, password);
    const keyfile::ReadResult r = whole_file::Parse(bytes, password);
    QCOMPARE(r.outcome, ReadOutcome::WrongPassword);
    QVERIFY(r.currentLayout);
    QVERIFY(r.contents.entries.isEmpty());
    QVERIFY(r.contents.password.isEmpty());
}

// The start-up reads the file while the password is typed: without a password
// the reader hands back the file's own, and ForPassword gives the same outcome
// as reading with the password typed.
void TestRead::readBeforeThePassword() {
    const keyfile::ReadResult ahead = keyfile::Parse(Fixture("current.dat"));
    QCOMPARE(ahead.outcome, ReadOutcome::Read);
    QVERIFY(ahead.passwordRead);
    QCOMPARE(ahead.contents.password, kPassword);
    QCOMPARE(ahead.contents, whole_file::Parse(Fixture("current.dat"), kPassword).contents);
    QCOMPARE(keyfile::ForPassword(ahead, "secret9").outcome, ReadOutcome::WrongPassword);
    QVERIFY(keyfile::ForPassword(ahead, "secret9").contents.entries.isEmpty());

    // Damaged after line 1: the password decides what the user is told, and the
    // file's password goes no further.
    const keyfile::ReadResult brokenRest = keyfile::Parse(kLine1 + "\r\nnot a number\r\n");
    QCOMPARE(brokenRest.outcome, ReadOutcome::Damaged);
    QVERIFY(brokenRest.passwordRead);
    QCOMPARE(keyfile::ForPassword(brokenRest, "Secret8").outcome, ReadOutcome::WrongPassword);
    const keyfile::ReadResult told = keyfile::ForPassword(brokenRest, kPassword);
    QCOMPARE(told.outcome, ReadOutcome::Damaged);
    QCOMPARE(told.line, 2);
    QVERIFY(told.contents.password.isEmpty());

    // Damaged before the password could be read: so for any password.
    const keyfile::ReadResult shortLine = keyfile::Parse("*ab\r\n");
    QVERIFY(!shortLine.passwordRead);
    QCOMPARE(keyfile::ForPassword(shortLine, "anything").damage, Damage::ShortPasswordLine);
}

void TestRead::lineEndings_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QList<QByteArray> lines = {kLine1, "1", "2", "3", "4", "1", "", ";=K>\"!", "b", "V"};
    QTest::newRow("CR LF") << Lines(lines);
    QTest::newRow("lone CR") << Lines(lines, "\r");
    QTest::newRow("no final terminator") << Lines(lines).chopped(2);
    QByteArray mixed;
    const char* ends[] = {"\r\n", "\r"};
    for (qsizetype i = 0; i < lines.size(); ++i) mixed += lines[i] + ends[i % 2];
    QTest::newRow("mixed") << mixed;
}

// An empty line between two terminators is a line (here an empty item name);
// the terminator at the end is not.
void TestRead::lineEndings() {
    QFETCH(QByteArray, bytes);
    const keyfile::ReadResult r = whole_file::Parse(bytes, kPassword);
    QCOMPARE(r.outcome, ReadOutcome::Read);
    QVERIFY(r.contents.settings.alwaysOnTop);
    QCOMPARE(test_entries::Items(r.contents.entries), (QStringList{"", "b"}));
    QCOMPARE(test_entries::Ids(r.contents.entries), (QStringList{"user01", "Z"}));
}

// The writer ends every line: a file whose last line has no line end may have
// been cut off, and says so with what it read. An item name cut off is no
// entry; the entries before it are read.
void TestRead::lastLineWithoutItsEnd_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("line");    // the line without its end; 0: every line ended
    QTest::addColumn<int>("entry");   // the entry read last (-1: none)
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("ids");
    // Password "Secret9", key2 17: "V" is "Z", ";=K>\"!" is "user01".
    const QByteArray whole = Lines({kLine1, "1", "2", "3", "4", "0", "b", "V", "mail", ";=K>\"!"});
    const QStringList items = {"b", "mail"};
    QTest::newRow("inside the last ID")
        << whole.chopped(5) << kPassword << 10 << 1 << items << QStringList{"Z", "use"};
    QTest::newRow("the last ID whole, its line end cut")
        << whole.chopped(2) << kPassword << 10 << 1 << items << QStringList{"Z", "user01"};
    QTest::newRow("between CR and LF")
        << whole.chopped(1) << kPassword << 0 << 1 << items << QStringList{"Z", "user01"};
    QTest::newRow("whole") << whole << kPassword << 0 << 1 << items << QStringList{"Z", "user01"};
    const qsizetype secondItem = whole.indexOf("mail");
    QTest::newRow("at the line end before the last entry")
        << whole.first(secondItem) << kPassword << 0 << 0 << QStringList{"b"} << QStringList{"Z"};
    QTest::newRow("inside the last item name") << whole.first(secondItem + 2) << kPassword << 9 << 0
                                               << QStringList{"b"} << QStringList{"Z"};
    QTest::newRow("inside a double-byte item name")
        << whole.first(secondItem) + "\x82" << kPassword << 9 << 0 << QStringList{"b"}
        << QStringList{"Z"};
    QTest::newRow("after the last header value")
        << Lines({kLine1, "1", "2", "3", "4"}) + "0" << kPassword << 6 << -1 << QStringList{}
        << QStringList{};
    const QByteArray older = Fixture("older.dat");
    QTest::newRow("older layout, inside the last ID")
        << older.chopped(5) << "any" << 9 << 1 << QStringList{"旧メモ", "Mail"}
        << QStringList{"plain id", "abc~"};
    QTest::newRow("older layout, inside the last item name")
        << older.first(older.indexOf("Mail") + 2) << "any" << 8 << 0 << QStringList{"旧メモ"}
        << QStringList{"plain id"};
}

void TestRead::lastLineWithoutItsEnd() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, password);
    QFETCH(int, line);
    QFETCH(int, entry);
    QFETCH(QStringList, items);
    QFETCH(QStringList, ids);
    const keyfile::ReadResult r = whole_file::Parse(bytes, password);
    QCOMPARE(r.outcome, ReadOutcome::Read);
    QCOMPARE(test_entries::Items(r.contents.entries), items);
    QCOMPARE(test_entries::Ids(r.contents.entries), ids);
    QCOMPARE(r.unendedLastLine.has_value(), line != 0);
    if (!r.unendedLastLine) return;
    QCOMPARE(r.unendedLastLine->line, line);
    QCOMPARE(r.unendedLastLine->entry, entry);
}

void TestRead::numbers_data() {
    QTest::addColumn<int>("index");   // 0-4: left, top, X, Y, N
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << 0 << QByteArray("1440") << 1440;
    QTest::newRow("signs") << 1 << QByteArray("+7") << 7;
    QTest::newRow("leading zeros") << 2 << QByteArray("-007") << -7;
    // Zeros before the first significant digit are no digits of the value,
    // however many there are, also before a point or an exponent.
    QTest::newRow("more leading zeros than the range has digits")
        << 0 << QByteArray("000120") << 120;
    QTest::newRow("many leading zeros") << 3 << QByteArray(40, '0') + "7" << 7;
    QTest::newRow("a sign, then zeros") << 3 << "-" + QByteArray(40, '0') + "12" << -12;
    QTest::newRow("zeros before a fraction") << 1 << QByteArray("000012.5e1") << 125;
    QTest::newRow("zero with an exponent") << 0 << QByteArray("0e5") << 0;
    QTest::newRow("zeros with an exponent") << 2 << QByteArray("000.000e9") << 0;
    QTest::newRow("half up to even") << 0 << QByteArray("3.5") << 4;
    QTest::newRow("half down to even") << 0 << QByteArray("-2.5") << -2;
    QTest::newRow("just above half") << 0 << QByteArray("0.5000000000000000000001") << 1;
    QTest::newRow("below half") << 0 << QByteArray("12.49999") << 12;
    QTest::newRow("point only after") << 0 << QByteArray("5.") << 5;
    QTest::newRow("point only before") << 0 << QByteArray(".5") << 0;
    QTest::newRow("exponent") << 0 << QByteArray("1.2345E+04") << 12345;
    QTest::newRow("negative exponent") << 0 << QByteArray("25e-1") << 2;
    QTest::newRow("tiny") << 0 << QByteArray("1e-99999999999") << 0;
    QTest::newRow("top of range") << 0 << QByteArray("32767.4") << 32767;
    QTest::newRow("half past top") << 0 << QByteArray("32767.5") << 32767;
    QTest::newRow("bottom of range") << 0 << QByteArray("-32768.5") << -32768;
    QTest::newRow("far right") << 0 << QByteArray("40000") << 32767;
    QTest::newRow("far left") << 1 << QByteArray("-1e30") << -32768;
    QTest::newRow("huge exponent") << 1 << QByteArray("9e99999999999") << 32767;
    QTest::newRow("many digits") << 1 << QByteArray(500, '9') << 32767;
    // 1 and 12 million zeros, times 10 to the minus 12 million: exactly 1.
    QTest::newRow("exponent past millions")
        << 1 << "1" + QByteArray(12000000, '0') + "e-12000000" << 1;
    QTest::newRow("flag 1") << 4 << QByteArray(" 1 ") << 1;
    QTest::newRow("flag rounding to 1") << 4 << QByteArray("0.6") << 1;
    QTest::newRow("flag 2") << 4 << QByteArray("2") << 0;
    QTest::newRow("flag -1") << 4 << QByteArray("-1") << 0;
}

void TestRead::numbers() {
    QFETCH(int, index);
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QList<QByteArray> header = {"0", "0", "0", "0", "0"};
    header[index] = text;
    const keyfile::ReadResult r = whole_file::Parse(Lines(header), QString());
    QCOMPARE(r.outcome, ReadOutcome::Read);
    const keyfile::Contents& c = r.contents;
    QCOMPARE(test_entries::Header(c.settings).at(index), value);
}

void TestRead::damagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<Damage>("damage");
    const QByteArray head = Lines({kLine1, "1", "2", "3", "4", "0"});

    QTest::newRow("password line of 3")
        << Lines({"*!a", "1", "2", "3", "4", "0"}) << 1 << Damage::ShortPasswordLine;
    QTest::newRow("star alone") << QByteArray("*") << 1 << Damage::ShortPasswordLine;
    QTest::newRow("blank key") << Lines({"* abcd"}) << 1 << Damage::BadKeyCharacter;
    QTest::newRow("DEL key") << Lines({"*\x7f"
                                       "abcd"})
                             << 1 << Damage::BadKeyCharacter;
    QTest::newRow("Japanese key") << Lines({"*\x82\xa0"
                                            "abcd"})
                                  << 1 << Damage::BadKeyCharacter;
    // current.dat's password line with a half-width kana in the place of K2.
    QTest::newRow("K2 outside") << Lines({"*&Q?A2?0\xb1k", "1", "2", "3", "4", "0"}) << 1
                                << Damage::BadKeyCharacter;
    QTest::newRow("only password line") << kLine1 << 2 << Damage::MissingHeader;
    QTest::newRow("three header lines")
        << Lines({kLine1, "1", "2", "3"}) << 5 << Damage::MissingHeader;
    QTest::newRow("older, two lines") << Lines({"1", "2"}) << 3 << Damage::MissingHeader;
    QTest::newRow("empty header line")
        << Lines({kLine1, "1", "", "3", "4", "0"}) << 3 << Damage::EmptyNumber;
    QTest::newRow("blank header line")
        << Lines({kLine1, "1", "2", " \t ", "4", "0"}) << 4 << Damage::EmptyNumber;
    QTest::newRow("empty first line")
        << Lines({"", "2", "3", "4", "0"}) << 1 << Damage::EmptyNumber;
    QTest::newRow("letters") << Lines({kLine1, "1", "2", "3", "4", "on"}) << 6
                             << Damage::NotANumber;
    QTest::newRow("two numbers") << Lines({kLine1, "1 2"}) << 2 << Damage::NotANumber;
    QTest::newRow("full-width digits")
        << Lines({kLine1, "\x82\x50\x82\x51"}) << 2 << Damage::NotANumber;
    QTest::newRow("bare exponent") << Lines({"1e", "2", "3", "4", "0"}) << 1 << Damage::NotANumber;
    QTest::newRow("hex") << Lines({"0x10", "2", "3", "4", "0"}) << 1 << Damage::NotANumber;
    // Lines ended by LF alone run together into one line; the first line that
    // must be a password line or a number says so.
    QTest::newRow("current layout, LF line ends")
        << Fixture("current_lf.dat") << 1 << Damage::LfLineEnds;
    QTest::newRow("older layout, LF line ends")
        << Fixture("older.dat").replace("\r\n", "\n") << 1 << Damage::LfLineEnds;
    QTest::newRow("header with LF line ends") << kLine1 + "\r\n1\n2\n3\n4\n0\n"
                                              << 2 << Damage::LfLineEnds;
    QTest::newRow("text file") << QByteArray("hello\nworld\n") << 1 << Damage::LfLineEnds;
    QTest::newRow("LF in a short password line") << QByteArray("*\n1\n") << 1 << Damage::LfLineEnds;
    QTest::newRow("item without ID") << head + "item\r\n" << 8 << Damage::MissingId;
    // Cut off where no entry has begun yet, or before the header is whole.
    QTest::newRow("cut at the line end after an item") << head + "a\r\n;=K>\"!\r\nb\r\n"
                                                       << 10 << Damage::MissingId;
    QTest::newRow("cut inside a header value")
        << Lines({kLine1, "1440"}) + "28" << 4 << Damage::MissingHeader;
    QTest::newRow("older, item without ID")
        << Lines({"1", "2", "3", "4", "0", "a", "b", "c"}) << 9 << Damage::MissingId;
    QTest::newRow("stray empty line at the end") << head + "a\r\n;=K>\"!\r\n\r\n"
                                                 << 10 << Damage::MissingId;
    QTest::newRow("first line bytes") << QByteArray("\x81\r\n") << 1 << Damage::BadEncoding;
    QTest::newRow("header bytes") << Lines({kLine1, "1", "\x81"}) << 3 << Damage::BadEncoding;
    QTest::newRow("item bytes") << head + "ok\r\nV\r\n\x85\x40\r\nV\r\n"
                                << 9 << Damage::BadEncoding;
    QTest::newRow("ID bytes") << head + "ok\r\n\x81" << 8 << Damage::BadEncoding;
    QTest::newRow("one too many") << ManyEntries(keyfile::kMaxEntries + 1) << 5 + 2 * 32767 + 1
                                  << Damage::TooManyEntries;
}

void TestRead::damagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(Damage, damage);
    const keyfile::ReadResult r = whole_file::Parse(bytes, kPassword);
    QCOMPARE(r.outcome, ReadOutcome::Damaged);
    QCOMPARE(r.damage, damage);
    QCOMPARE(r.line, line);
    QVERIFY(r.contents.entries.isEmpty());
}

void TestRead::mostEntries() {
    const keyfile::ReadResult r = whole_file::Parse(ManyEntries(keyfile::kMaxEntries), QString());
    QCOMPARE(r.outcome, ReadOutcome::Read);
    QCOMPARE(r.contents.entries.size(), keyfile::kMaxEntries);
    QCOMPARE(r.contents.entries.size(), keyfile::kMaxEntries);
}

// A large file with every kind of line in it (CR LF, a lone CR, an LF inside
// an item, empty lines, double-byte characters) at every offset: the entries
// read are those written, and a line that is not CP932 far into the file is
// named by its own number.
void TestRead::largeFilesRead_data() {
    QTest::addColumn<int>("shift");   // bytes added to the first item, moving every edge
    QTest::addColumn<bool>("damaged");
    for (int shift = 0; shift < 12; ++shift) QTest::addRow("shift %d", shift) << shift << false;
    QTest::newRow("bad byte far in") << 0 << true;
    QTest::newRow("bad byte far in, shifted") << 5 << true;
}

void TestRead::largeFilesRead() {
    QFETCH(int, shift);
    QFETCH(bool, damaged);
    QByteArray bytes = Lines({"0", "0", "0", "0", "0"});   // older layout: IDs in plain text
    QList<Entry> expected;
    const int count = 9000;
    const int badEntry = 7500;
    for (int i = 0; i < count; ++i) {
        QString item = QStringLiteral("項目%1 メール").arg(i);
        if (i == 0) item += QString(shift, u'x');
        if (i % 7 == 3) item.insert(2, u'\n');   // an LF inside an item name
        if (i % 11 == 5) item.clear();           // an empty line
        const QString id = QStringLiteral("id!%1~").arg(i);
        QByteArray encoded;
        QVERIFY(keyfile::cp932::EncodeForTesting(item, &encoded));
        if (damaged && i == badEntry) encoded = "\x81\x20";   // a lead byte and no trail byte
        // Most lines end in CR LF, some in a lone CR.
        bytes += encoded + (i % 13 == 6 ? "\r" : "\r\n") + id.toLatin1() + "\r\n";
        expected.append({item, id});
    }
    QVERIFY(bytes.size() > 3 * 64 * 1024);
    const keyfile::ReadResult r = whole_file::Parse(bytes, QString());
    if (damaged) {
        QCOMPARE(r.outcome, ReadOutcome::Damaged);
        QCOMPARE(r.damage, Damage::BadEncoding);
        QCOMPARE(r.line, 5 + 2 * badEntry + 1);
        return;
    }
    QCOMPARE(r.outcome, ReadOutcome::Read);
    QCOMPARE(r.contents.entries.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(r.contents.entries.at(i) == expected[i], qPrintable(QString::number(i)));
}

void TestRead::unreadable_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << FixturePath("no such file.dat");
    QTest::newRow("below a file") << FixturePath("current.dat/List.dat");
}

void TestRead::unreadable() {
    QFETCH(QString, path);
    const keyfile::ReadResult r = whole_file::Read(path, "pw");
    QCOMPARE(r.outcome, ReadOutcome::Unreadable);
    QVERIFY2(!r.failure.system.isEmpty(), "the system's reason is passed on");
}

void TestRead::probe() {
    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    QCOMPARE(keyfile::Probe(path), keyfile::FileKind::None);
#ifdef POSIX_FILES
    QVERIFY(QFile::link("nowhere", path));
    QCOMPARE(keyfile::Probe(path), keyfile::FileKind::None);   // a dangling link
    QVERIFY(QFile::remove(path));
#endif
    QVERIFY(QFile::copy(FixturePath("current.dat"), path));
    QCOMPARE(keyfile::Probe(path), keyfile::FileKind::Regular);
    QCOMPARE(keyfile::Probe(dir.path()), keyfile::FileKind::Directory);
}

#ifdef POSIX_FILES
void TestRead::onlyRegularFilesAreRead_data() { hostile::AddRows(); }

// A named pipe with no writer would block a plain open() for good; the reader
// neither waits for it nor reads from a device.
void TestRead::onlyRegularFilesAreRead() {
    QFETCH(QString, what);
    QTemporaryDir dir;
    const keyfile::FileKind kind = hostile::Make(dir.path(), what);
    QVERIFY(kind != keyfile::FileKind::None);
    const QString path = dir.filePath("List.dat");
    QCOMPARE(keyfile::Probe(path), kind);
    const mode_t before = hostile::ModeOf(path);
    const keyfile::ReadResult r = whole_file::Read(path, kPassword);
    QCOMPARE(r.outcome, ReadOutcome::NotRegular);
    QCOMPARE(r.kind, kind);
    QCOMPARE(hostile::ModeOf(path), before);
}
#endif

// A file of exactly the cap is read like any other; one byte more is refused
// from its size alone, unread.
void TestRead::theCap_data() {
    QTest::addColumn<qint64>("size");
    QTest::newRow("at the cap") << keyfile::kMaxFileBytes;
    QTest::newRow("one byte over") << keyfile::kMaxFileBytes + 1;
}

void TestRead::theCap() {
    QFETCH(qint64, size);
    // The older layout (any password), one entry whose item name fills the file.
    const QByteArray head = Lines({"0", "0", "0", "0", "0"});
    const QByteArray tail = "\r\nid\r\n";
    const QByteArray item(size - head.size() - tail.size(), 'a');
    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(head + item + tail), size);
    file.close();
    QElapsedTimer timer;
    timer.start();
    const keyfile::ReadResult r = whole_file::Read(path, kPassword);
    if (size > keyfile::kMaxFileBytes) {
        QCOMPARE(r.outcome, ReadOutcome::TooLarge);
        QCOMPARE(r.size, size);
        QVERIFY2(timer.elapsed() < 1000, "refused from its size, without reading it");
        return;
    }
    QCOMPARE(r.outcome, ReadOutcome::Read);
    QCOMPARE(r.contents.entries.size(), 1);
    QCOMPARE(r.contents.entries.at(0).item.size(), item.size());
    QCOMPARE(r.contents.entries.at(0).id, QStringLiteral("id"));
}

// One line of 20 MB (within the cap) is read in one pass like any other.
void TestRead::hugeLineReadsWhole() {
    const QByteArray item(20 * 1024 * 1024, 'a');
    const keyfile::ReadResult r = whole_file::Parse(Lines({"0", "0", "0", "0", "0", item, "id"}),
                                                    QString());
    QCOMPARE(r.outcome, ReadOutcome::Read);
    QCOMPARE(r.contents.entries.size(), 1);
    QCOMPARE(r.contents.entries.at(0).item.size(), item.size());
    QCOMPARE(r.contents.entries.at(0).id, QStringLiteral("id"));
}

// A file that holds more than its size says (one that grew while it was
// read, or one the system makes up as it is read): read whole up to the cap,
// and refused once it passes the cap, not read cut off there.
void TestRead::moreThanTheSizeSaid_data() {
    QTest::addColumn<qint64>("sizeSaid");
    QTest::addColumn<qint64>("held");
    QTest::addColumn<qint64>("chunk");   // the most bytes one read gives
    const qint64 cap = keyfile::kMaxFileBytes;
    QTest::newRow("no size, at the cap") << qint64(0) << cap << (qint64(1) << 20);
    QTest::newRow("no size, one byte over") << qint64(0) << cap + 1 << (qint64(1) << 20);
    QTest::newRow("no size, far over") << qint64(0) << 3 * cap << (qint64(1) << 20);
    QTest::newRow("small size, over, short reads") << qint64(1000) << cap + 1 << qint64(4093);
    QTest::newRow("size just below the cap, over") << cap - 1 << cap + 1 << (qint64(1) << 20);
}

void TestRead::moreThanTheSizeSaid() {
    QFETCH(qint64, sizeSaid);
    QFETCH(qint64, held);
    QFETCH(qint64, chunk);
    qint64 left = held;
    const auto read = [&left, chunk](char* into, qint64 most) {
        const qint64 n = std::min({most, left, chunk});
        std::memset(into, 'a', size_t(n));
        left -= n;
        return n;
    };
    QByteArray bytes;
    const keyfile::ReadResult r = keyfile::ReadToCap(read, sizeSaid, &bytes);
    if (held > keyfile::kMaxFileBytes) {
        QCOMPARE(r.outcome, ReadOutcome::TooLarge);
        QVERIFY(r.size > keyfile::kMaxFileBytes);
        QVERIFY(bytes.isEmpty());
        return;
    }
    QCOMPARE(r.outcome, ReadOutcome::Read);
    QCOMPARE(bytes.size(), held);
}

#ifdef POSIX_FILES
// A regular file whose size says 0 but that holds text when read (the system
// makes it up as it is read) is read to its end, not taken as empty.
void TestRead::fileWithoutASizeReadsWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    QVERIFY(QFile::link("/proc/self/status", path));
    QCOMPARE(QFileInfo(path).size(), 0);
    const keyfile::ReadResult r = whole_file::Read(path, kPassword);
    QCOMPARE(r.outcome, ReadOutcome::Damaged);
    QCOMPARE(r.damage, Damage::LfLineEnds);
}

#endif

VANDOREL_TEST_MAIN(TestRead)
#include "tst_read.moc"
