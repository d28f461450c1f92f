#include <QtTest>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "hostile.h"
#include "keyfile/prepared_save.h"
#include "keyfile/reader.h"
#include "keyfile/writer.h"
#include "support/entries.h"
#include "support/test_main.h"
#include "support/whole_file.h"

using keyfile::Contents;
using keyfile::Keys;
using keyfile::SaveProblem;

Q_DECLARE_METATYPE(platform::files::Fault)
Q_DECLARE_METATYPE(platform::files::Subject)
Q_DECLARE_METATYPE(keyfile::SaveProblem)
Q_DECLARE_METATYPE(keyfile::FileKind)

namespace {

QByteArray Slurp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Spit(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Everything in folder, hidden files and nodes included.
QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden |
                                  QDir::System);
}

// A save refused over the node of kind at path, whose mode was before: the
// node is as it was.
void ExpectRefusedAndKept(const keyfile::SaveResult& r, keyfile::FileKind kind, const QString& path,
                          mode_t before) {
    QCOMPARE(r.problem, SaveProblem::NotRegular);
    QCOMPARE(r.kind, kind);
    QCOMPARE(hostile::ModeOf(path), before);
    QCOMPARE(keyfile::Probe(path), kind);
}

int Mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The contents of fixtures/current.dat.
Contents CurrentFixture() {
    Contents c;
    c.password = "Secret9";
    c.settings.mainLeft = 1440;
    c.settings.mainTop = 2880;
    c.settings.entryLeft = -120;
    c.settings.entryTop = 300;
    c.settings.alwaysOnTop = true;
    c.entries = test_entries::Pairs({"銀行", "メール～", "A－B", "ｱｲｳ web ", "①番"},
                                    {"user01", "p@ss~W0rd!", "~!}", "Z", "x"});
    return c;
}

Contents Sample(const QString& password) {
    Contents c;
    c.password = password;
    c.settings.mainLeft = -32768;
    c.settings.mainTop = 32767;
    c.settings.entryLeft = 1440;
    c.settings.entryTop = -1;
    c.settings.alwaysOnTop = true;
    c.entries = test_entries::Pairs({"銀行", "", " blank around ", "～－①纊ｱ", "*&Q?"},
                                    {test_entries::Printable(), "!", "~", "a", "Z9"});
    return c;
}

Contents Large(int entries) {
    Contents c = Sample("password");
    c.entries.clear();
    for (int i = 0; i < entries; ++i) {
        c.entries.append({QString("項目 %1 web mail").arg(i), QString("id~%1!pass").arg(i)});
    }
    return c;
}

// Root writes into any folder, whatever its mode says; the write is then made
// by a child process that has given up root.
keyfile::SaveResult WriteUnprivileged(const QString& path, const Contents& c, Keys keys) {
    if (geteuid() != 0) return keyfile::Write(path, c, keys);
    int fds[2];
    if (pipe(fds) != 0) qFatal("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const keyfile::SaveResult r = keyfile::Write(path, c, keys);
        const QByteArray message = QByteArray::number(int(r.problem)) + ' ' +
                                   QByteArray::number(int(r.failure.fault)) + ' ' +
                                   QByteArray::number(int(r.failure.subject)) + '\n' +
                                   r.failure.system.toUtf8();
        const bool sent = ::write(fds[1], message.constData(), size_t(message.size())) ==
                          ssize_t(message.size());
        _exit(sent ? 0 : 3);
    }
    ::close(fds[1]);
    QByteArray message;
    char buffer[512];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, got);
    ::close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) qFatal("unprivileged writer failed");
    keyfile::SaveResult r;
    const qsizetype newline = message.indexOf('\n');
    const QList<QByteArray> numbers = message.left(newline).split(' ');
    r.problem = SaveProblem(numbers.value(0).toInt());
    r.failure.fault = platform::files::Fault(numbers.value(1).toInt());
    r.failure.subject = platform::files::Subject(numbers.value(2).toInt());
    r.failure.system = QString::fromUtf8(message.mid(newline + 1));
    return r;
}

}   // namespace

class TestWrite : public QObject {
    Q_OBJECT
private slots:
    void keysFromClock_data();
    void keysFromClock();
    void keysStayInRange();
    void matchesHandWrittenFiles_data();
    void matchesHandWrittenFiles();
    void writesBackWindowsSingleBytes();
    void roundTripsEveryKey_data();
    void roundTripsEveryKey();
    void staysWithinTheCap_data();
    void staysWithinTheCap();
    void refusesWhatCannotBeStored_data();
    void refusesWhatCannotBeStored();
    void writesBackWhatOnlyAFileHolds_data();
    void writesBackWhatOnlyAFileHolds();
    void storableChecks();
    void newFileIsForItsOwnerOnly();
    void existingFileKeepsItsPermissions();
    void replacesOnlyRegularFiles_data();
    void replacesOnlyRegularFiles();
    void preparedSaveTouchesNothingUntilCommitted_data();
    void preparedSaveTouchesNothingUntilCommitted();
    void preparedSaveRefusedOverWhatTookTheKeyFilesPlace_data();
    void preparedSaveRefusedOverWhatTookTheKeyFilesPlace();
    void writesThroughSymlink_data();
    void writesThroughSymlink();
    void failureLeavesOldFileWhole_data();
    void failureLeavesOldFileWhole();
};

void TestWrite::keysFromClock_data() {
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("key1");
    QTest::addColumn<int>("key2");
    QTest::newRow("00:00") << 0 << 0 << 1 << 59;
    QTest::newRow("59:59") << 59 << 59 << 60 << 59;
    QTest::newRow("minute 0, second 59") << 59 << 0 << 60 << 0;
    QTest::newRow("minute 30, second 29") << 29 << 30 << 30 << 0;
    QTest::newRow("minute 10, second 5") << 5 << 10 << 6 << 44;
}

void TestWrite::keysFromClock() {
    QFETCH(int, second);
    QFETCH(int, minute);
    QFETCH(int, key1);
    QFETCH(int, key2);
    const Keys keys = keyfile::KeysFromClock(second, minute);
    QCOMPARE(keys.key1, key1);
    QCOMPARE(keys.key2, key2);
}

void TestWrite::keysStayInRange() {
    for (int second = 0; second < 60; ++second)
        for (int minute = 0; minute < 60; ++minute) {
            const Keys keys = keyfile::KeysFromClock(second, minute);
            QVERIFY(keys.key1 >= 1 && keys.key1 <= 60);
            QVERIFY(keys.key2 >= 0 && keys.key2 <= 94);
        }
    const Keys drawn = keyfile::DrawKeys();
    QVERIFY(drawn.key1 >= 1 && drawn.key1 <= 60);
    QVERIFY(drawn.key2 >= 0 && drawn.key2 <= 94);
}

void TestWrite::matchesHandWrittenFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("key1");
    QTest::addColumn<int>("key2");
    QTest::addColumn<bool>("emptyList");
    QTest::newRow("current.dat") << "current.dat" << 5 << 17 << false;
    QTest::newRow("empty_list.dat") << "empty_list.dat" << 30 << 59 << true;
}

void TestWrite::matchesHandWrittenFiles() {
    QFETCH(QString, file);
    QFETCH(int, key1);
    QFETCH(int, key2);
    QFETCH(bool, emptyList);
    Contents c = CurrentFixture();
    if (emptyList) {
        c = Contents();
        c.password = "a";
    }
    QByteArray bytes;
    QVERIFY(whole_file::Build(c, Keys{key1, key2}, &bytes).ok());
    QCOMPARE(bytes, Slurp(QStringLiteral(FIXTURES_DIR "/") + file));
}

// A key file written on Windows whose names hold the single bytes its code page
// 932 reads beyond the usual table: read and written again with its own keys,
// the same bytes.
void TestWrite::writesBackWindowsSingleBytes() {
    const QString path = QStringLiteral(FIXTURES_DIR "/windows_bytes.dat");
    const keyfile::ReadResult read = whole_file::Read(path, QStringLiteral("Secret9"));
    QCOMPARE(read.outcome, keyfile::ReadOutcome::Read);
    QByteArray bytes;
    QVERIFY(whole_file::Build(read.contents, Keys{5, 17}, &bytes).ok());
    QCOMPARE(bytes, Slurp(path));
}

void TestWrite::roundTripsEveryKey_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("one character") << "a";   // n is always 1, line of 4
    QTest::newRow("three") << "abc";         // key1 mod 3 = 2 gives n = b: no tail
    QTest::newRow("ten") << "p@ss~W0rd!";
    QTest::newRow("whole alphabet") << test_entries::Printable();
}

// Every key a save can draw, and key 94 (stored as DEL, read back as key 0).
void TestWrite::roundTripsEveryKey() {
    QFETCH(QString, password);
    const Contents c = Sample(password);
    for (int key1 = 1; key1 <= 60; ++key1) {
        QByteArray withKey0;
        for (int key2 = 0; key2 <= 94; ++key2) {
            QByteArray bytes;
            QVERIFY(whole_file::Build(c, Keys{key1, key2}, &bytes).ok());
            const qsizetype lineEnd = bytes.indexOf("\r\n");
            QCOMPARE(lineEnd, password.size() + 3);
            const keyfile::ReadResult r = whole_file::Parse(bytes, password);
            QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
            QVERIFY2(r.contents == c, qPrintable(QString("key1 %1 key2 %2").arg(key1).arg(key2)));
            if (key2 == 0) withKey0 = bytes.mid(lineEnd);
            if (key2 == 94) QCOMPARE(bytes.mid(lineEnd), withKey0);
        }
    }
}

// A save never writes a file the reader would refuse: one of exactly the cap
// is written and reads back; one a byte larger, from long names or a long
// password, is refused with its size, the old file as it was.
void TestWrite::staysWithinTheCap_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<qint64>("size");   // of the whole file
    // Password line and header: "*", K1, "pw" and K2, then five "0": 22 bytes;
    // an entry adds its name, "x" and two line ends.
    const qint64 cap = keyfile::kMaxFileBytes;
    QTest::newRow("at the cap") << "pw" << QStringList{QString(cap - 27, u'a')} << cap;
    QTest::newRow("one byte over") << "pw" << QStringList{QString(cap - 26, u'a')} << cap + 1;
    QTest::newRow("500 bytes under, then a password of 1500")
        << QString(1500, u'p') << QStringList{QString(cap - 527, u'a')} << cap + 998;
    // Two bytes a character in the file.
    const QString half(cap / 4, u'あ');
    QTest::newRow("two-byte names") << "pw" << QStringList{half, half} << cap + 32;
}

void TestWrite::staysWithinTheCap() {
    QFETCH(QString, password);
    QFETCH(QStringList, items);
    QFETCH(qint64, size);
    Contents c;
    c.password = password;
    c.entries = test_entries::Pairs(items, QStringList(items.size(), QStringLiteral("x")));
    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    Spit(path, "old content\r\n");
    const keyfile::SaveResult r = keyfile::Write(path, c, Keys{7, 8});
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"List.dat"});
    if (size <= keyfile::kMaxFileBytes) {
        QVERIFY(r.ok());
        QCOMPARE(QFileInfo(path).size(), size);
        const keyfile::ReadResult read = whole_file::Read(path, password);
        QCOMPARE(read.outcome, keyfile::ReadOutcome::Read);
        QCOMPARE(read.contents.entries.size(), items.size());
        return;
    }
    QCOMPARE(r.problem, SaveProblem::TooLarge);
    QCOMPARE(r.size, size);
    QCOMPARE(Slurp(path), QByteArray("old content\r\n"));
    QByteArray bytes = "stale";
    const keyfile::SaveResult built = whole_file::Build(c, Keys{7, 8}, &bytes);
    QCOMPARE(built.problem, SaveProblem::TooLarge);
    QCOMPARE(built.size, size);
    QVERIFY(bytes.isEmpty());
}

void TestWrite::refusesWhatCannotBeStored_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<SaveProblem>("problem");
    QTest::addColumn<int>("entry");
    const QStringList one = {"item"};
    const QStringList id = {"id"};
    QTest::newRow("empty password") << "" << one << id << SaveProblem::BadPassword << -1;
    QTest::newRow("blank in password")
        << "pass word" << one << id << SaveProblem::BadPassword << -1;
    QTest::newRow("Japanese password") << "パス" << one << id << SaveProblem::BadPassword << -1;
    QTest::newRow("DEL in password") << "ab\x7f" << one << id << SaveProblem::BadPassword << -1;
    QTest::newRow("blank in ID") << "pw" << QStringList{"a", "b", "c"}
                                 << QStringList{"x", "y", "a b"} << SaveProblem::BadId << 2;
    QTest::newRow("full-width ID") << "pw" << one << QStringList{"ＩＤ"} << SaveProblem::BadId << 0;
    QTest::newRow("DEL in ID") << "pw" << QStringList{"a", "b"} << QStringList{"", "x\x7f"}
                               << SaveProblem::BadId << 1;
    QTest::newRow("CR in item") << "pw" << QStringList{"ok", "a\rb"} << QStringList{"x", "y"}
                                << SaveProblem::BadItem << 1;
    QTest::newRow("item outside CP932")
        << "pw" << QStringList{"café"} << id << SaveProblem::BadItem << 0;
    QTest::newRow("item that would read back changed")
        << "pw" << QStringList{"ok", "¥100"} << QStringList{"x", "y"} << SaveProblem::BadItem << 1;
    // Entries are checked as they are written: one found late, after blocks of
    // the new file went to disk already, leaves the old file as it was too.
    QStringList items, ids;
    for (int i = 0; i < 5000; ++i) {
        items << QStringLiteral("ネット銀行 その%1").arg(i);
        ids << QStringLiteral("id-%1~x").arg(i);
    }
    QStringList lateItem = items;
    lateItem[4998] = "café";
    QStringList lateId = ids;
    lateId[4999] = "x y";
    QTest::newRow("item outside CP932, 4999th of 5000")
        << "pw" << lateItem << ids << SaveProblem::BadItem << 4998;
    QTest::newRow("blank in the last of 5000 IDs")
        << "pw" << items << lateId << SaveProblem::BadId << 4999;
}

void TestWrite::refusesWhatCannotBeStored() {
    QFETCH(QString, password);
    QFETCH(QStringList, items);
    QFETCH(QStringList, ids);
    QFETCH(SaveProblem, problem);
    QFETCH(int, entry);
    Contents c;
    c.password = password;
    c.entries = test_entries::Pairs(items, ids);

    QByteArray bytes = "stale";
    keyfile::SaveResult r = whole_file::Build(c, Keys{7, 8}, &bytes);
    QCOMPARE(r.problem, problem);
    QCOMPARE(r.entry, entry);
    QVERIFY(bytes.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    Spit(path, "old content\r\n");
    r = keyfile::Write(path, c, Keys{7, 8});
    QCOMPARE(r.problem, problem);
    QCOMPARE(r.entry, entry);
    QCOMPARE(Slurp(path), QByteArray("old content\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"List.dat"});
}

void TestWrite::writesBackWhatOnlyAFileHolds_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("key1");
    QTest::addColumn<int>("key2");
    QTest::addColumn<bool>("sameBytes");
    // Written with the keys it was made with, the file comes out byte for byte.
    QTest::newRow("LF inside an item name") << "lf_in_item.dat"
                                            << "Secret9" << 5 << 17 << true;
    // An older-layout file is written in the current layout: the same contents.
    QTest::newRow("empty ID") << "older_empty_id.dat"
                              << "pw" << 9 << 40 << false;
}

// What register refuses in a new entry but a key file may hold already: a save
// keeps it exactly, instead of refusing to save or splitting the entry.
void TestWrite::writesBackWhatOnlyAFileHolds() {
    QFETCH(QString, file);
    QFETCH(QString, password);
    QFETCH(int, key1);
    QFETCH(int, key2);
    QFETCH(bool, sameBytes);
    const QString path = QStringLiteral(FIXTURES_DIR "/") + file;
    const keyfile::ReadResult read = whole_file::Read(path, password);
    QCOMPARE(read.outcome, keyfile::ReadOutcome::Read);
    Contents c = read.contents;
    c.password = password;
    QByteArray bytes;
    QVERIFY(whole_file::Build(c, Keys{key1, key2}, &bytes).ok());
    if (sameBytes) QCOMPARE(bytes, Slurp(path));
    QTemporaryDir dir;
    const QString copy = dir.filePath("List.dat");
    QVERIFY(keyfile::Write(copy, c, Keys{key1, key2}).ok());
    const keyfile::ReadResult again = whole_file::Read(copy, password);
    QCOMPARE(again.outcome, keyfile::ReadOutcome::Read);
    QCOMPARE(again.contents, c);
}

void TestWrite::storableChecks() {
    QVERIFY(keyfile::IsStorableSecret(test_entries::Printable()));
    for (const char* bad : {"", " ", "a b", "ａ", "\t", "é"})
        QVERIFY2(!keyfile::IsStorableSecret(bad), bad);
    QVERIFY(keyfile::IsWritableId(QString()));
    QVERIFY(keyfile::IsWritableId(test_entries::Printable()));
    for (const char* bad : {" ", "a b", "ａ", "\x7f"}) QVERIFY2(!keyfile::IsWritableId(bad), bad);
    for (const char* good : {"", " ", "銀行 ～－", "ｱｲｳ", "\t", "a\nb", "\n"})
        QVERIFY2(keyfile::IsWritableItemName(good), good);
    for (const char* bad : {"a\r", "a\r\nb", "€", "〜"})
        QVERIFY2(!keyfile::IsWritableItemName(bad), bad);
}

void TestWrite::newFileIsForItsOwnerOnly() {
    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    const Contents c = Sample("pw");
    QVERIFY(keyfile::Write(path, c, Keys{3, 4}).ok());
    QCOMPARE(Mode(path), 0600);
    const keyfile::ReadResult r = whole_file::Read(path, "pw");
    QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
    QVERIFY(r.contents == c);
}

void TestWrite::existingFileKeepsItsPermissions() {
    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    Spit(path, "old\r\n");
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QVERIFY(keyfile::Write(path, Sample("pw"), Keys{3, 4}).ok());
    QCOMPARE(Mode(path), 0640);
    QCOMPARE(whole_file::Read(path, "pw").outcome, keyfile::ReadOutcome::Read);
}

void TestWrite::replacesOnlyRegularFiles_data() { hostile::AddRows(); }

// A save never puts a file in the place of a named pipe, a device or a folder,
// also behind a link: the node and its mode stay, and nothing is left beside it.
void TestWrite::replacesOnlyRegularFiles() {
    QFETCH(QString, what);
    QTemporaryDir dir;
    const keyfile::FileKind kind = hostile::Make(dir.path(), what);
    QVERIFY(kind != keyfile::FileKind::None);
    const QString path = dir.filePath("List.dat");
    const mode_t before = hostile::ModeOf(path);
    const QStringList entries = Names(dir.path());
    ExpectRefusedAndKept(keyfile::Write(path, Sample("pw"), Keys{3, 4}), kind, path, before);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Names(dir.path()), entries);
    QCOMPARE(Names(dir.filePath("store")).size(), what.startsWith("link") ? 1 : 0);
}

void TestWrite::preparedSaveTouchesNothingUntilCommitted_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("committed") << "commit";
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("dropped") << "drop";
    QTest::newRow("key file gone meanwhile, committed") << "remove, commit";
}

// Until its commit, a save prepared ahead leaves the key file as it is, with
// the new file, whole, beside it; one that is not committed leaves nothing.
void TestWrite::preparedSaveTouchesNothingUntilCommitted() {
    QFETCH(QString, end);
    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    Spit(path, "old\r\n");
    const Contents c = Sample("pw");
    QByteArray expected;
    QVERIFY(whole_file::Build(c, Keys{7, 8}, &expected).ok());
    const auto names = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    {
        keyfile::PreparedSave save;
        QVERIFY(save.prepare(path, c, Keys{7, 8}).ok());
        QVERIFY(save.prepared());
        QCOMPARE(Slurp(path), QByteArray("old\r\n"));
        const QStringList beside = names();
        QCOMPARE(beside.size(), 2);
        QVERIFY(beside[1].startsWith("List.dat.saving-"));
        QCOMPARE(Slurp(dir.filePath(beside[1])), expected);
        if (end.startsWith("remove")) QVERIFY(QFile::remove(path));
        if (end.endsWith("commit")) {
            QVERIFY(save.commit().ok());
            QVERIFY(!save.prepared());
        } else if (end == "cancel") {
            save.cancel();
            QVERIFY(!save.prepared());
        }
    }
    QCOMPARE(names(), QStringList{"List.dat"});
    QCOMPARE(Slurp(path), end.endsWith("commit") ? expected : QByteArray("old\r\n"));
}

void TestWrite::preparedSaveRefusedOverWhatTookTheKeyFilesPlace_data() { hostile::AddRows(); }

// A named pipe, a device or a folder put at the key file's place after a save
// was prepared is not replaced at the commit either: the node stays as it is,
// and the new file goes.
void TestWrite::preparedSaveRefusedOverWhatTookTheKeyFilesPlace() {
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    Spit(path, "old\r\n");
    keyfile::PreparedSave save;
    QVERIFY(save.prepare(path, Sample("pw"), Keys{3, 4}).ok());
    QVERIFY(QFile::remove(path));
    const keyfile::FileKind kind = hostile::Make(dir.path(), what);
    QVERIFY(kind != keyfile::FileKind::None);
    const mode_t before = hostile::ModeOf(path);
    ExpectRefusedAndKept(save.commit(), kind, path, before);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Names(dir.path()), QStringList({"List.dat", "store"}));
}

void TestWrite::writesThroughSymlink_data() {
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("to a file") << true;
    QTest::newRow("dangling") << false;
}

// A key file kept elsewhere and linked in stays where it is: the link is kept
// and its target gets the new content.
void TestWrite::writesThroughSymlink() {
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("store"));
    const QString target = dir.filePath("store/real.dat");
    const QString link = dir.filePath("List.dat");
    if (targetExists) {
        Spit(target, "old\r\n");
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    }
    QVERIFY(QFile::link("store/real.dat", link));

    const Contents c = Sample("pw");
    QVERIFY(keyfile::Write(link, c, Keys{11, 12}).ok());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFile::symLinkTarget(link), target);
    QCOMPARE(Mode(target), targetExists ? 0640 : 0600);
    QVERIFY(whole_file::Read(target, "pw").contents == c);
    QCOMPARE(QDir(dir.filePath("store"))
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"real.dat"});
}

void TestWrite::failureLeavesOldFileWhole_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<platform::files::Fault>("fault");
    QTest::addColumn<platform::files::Subject>("subject");   // what the user is told is at fault
    using platform::files::Fault;
    using platform::files::Subject;
    QTest::newRow("read-only folder")
        << "read-only folder" << Fault::NoPermission << Subject::Folder;
    QTest::newRow("disk full") << "disk full" << Fault::SizeLimit << Subject::File;
    QTest::newRow("folder gone") << "folder gone" << Fault::NotFound << Subject::Folder;
}

// The old file is writable throughout: only writing beside it (or the space
// for the new one) is refused, so a save that fell back to overwriting the
// file in place would show here.
void TestWrite::failureLeavesOldFileWhole() {
    QFETCH(QString, setting);
    QFETCH(platform::files::Fault, fault);
    QFETCH(platform::files::Subject, subject);
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
    QVERIFY(QDir(dir.path()).mkdir("app"));
    const QString folder = dir.filePath("app");
    const QString path = folder + "/List.dat";
    QByteArray old;
    QVERIFY(whole_file::Build(Sample("old"), Keys{1, 2}, &old).ok());
    Spit(path, old);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    const Contents c = Large(20000);   // about 600 kB

    keyfile::SaveResult r;
    if (setting == "read-only folder") {
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        r = WriteUnprivileged(path, c, Keys{5, 6});
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    } else if (setting == "disk full") {
        // A file size limit makes writes fail part way as a full disk does.
        struct rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        r = keyfile::Write(path, c, Keys{5, 6});
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        const QString gone = dir.filePath("gone/List.dat");
        r = keyfile::Write(gone, c, Keys{5, 6});
        QVERIFY(!QFileInfo::exists(gone));
    }
    QCOMPARE(r.problem, SaveProblem::WriteFailed);
    QCOMPARE(r.failure.fault, fault);
    QCOMPARE(r.failure.subject, subject);
    // The system's reason, not the "unknown error" of a device without one.
    QVERIFY2(!r.failure.system.isEmpty() && r.failure.system != QFile().errorString(),
             qPrintable(r.failure.system));
    QCOMPARE(Slurp(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"List.dat"});
}

VANDOREL_TEST_MAIN(TestWrite)
#include "tst_write.moc"
