// The key file held open by another program, as a virus scanner, a backup or
// sync tool or an editor holds it on Windows: a save or a read waits for it a
// moment, and says so when it is not let go; a save keeps what the old file
// had beside its bytes. The waits are the suite's own and take no time: the
// holder lets go after a number of them.
#include <windows.h>

#include <sddl.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "keyfile/prepared_save.h"
#include "keyfile/reader.h"
#include "platform/os/held_file_windows.h"
#include "support/test_main.h"
#include "support/wine.h"

namespace {

const QString kPassword = QStringLiteral("Secret9");

std::wstring Native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// Another program's handle on the file, let go after a number of the
// program's pauses (never when negative).
struct Holder {
    HANDLE handle = INVALID_HANDLE_VALUE;
    int letGoAfter = -1;
    int pauses = 0;
};
Holder holder;

void CountedPause(int) {
    ++holder.pauses;
    if (holder.pauses == holder.letGoAfter && holder.handle != INVALID_HANDLE_VALUE) {
        CloseHandle(holder.handle);
        holder.handle = INVALID_HANDLE_VALUE;
    }
}

void Hold(const QString& path, DWORD sharing, int letGoAfter) {
    holder.handle = CreateFileW(Native(path).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (holder.handle == INVALID_HANDLE_VALUE) qFatal("cannot hold %s", qPrintable(path));
    holder.letGoAfter = letGoAfter;
    holder.pauses = 0;
}

void LetGo() {
    if (holder.handle != INVALID_HANDLE_VALUE) CloseHandle(holder.handle);
    holder.handle = INVALID_HANDLE_VALUE;
}

keyfile::ReadResult ReadBack(const QString& path) {
    return keyfile::ForPassword(keyfile::Read(path, nullptr), kPassword);
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

keyfile::Contents WithEntry(const QString& item) {
    keyfile::Contents contents;
    contents.password = kPassword;
    contents.entries = {Entry{item, QStringLiteral("id-1")}};
    return contents;
}

// The access list of a file, in SDDL.
QString AccessList(const QString& path) {
    DWORD size = 0;
    GetFileSecurityW(Native(path).c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    QByteArray descriptor(qsizetype(size ? size : 1), '\0');
    wchar_t* text = nullptr;
    if (!GetFileSecurityW(Native(path).c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size,
                          &size) ||
        !ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor.data(), SDDL_REVISION_1,
                                                              DACL_SECURITY_INFORMATION, &text,
                                                              nullptr))
        return QString();
    const QString sddl = QString::fromWCharArray(text);
    LocalFree(text);
    return sddl;
}

}   // namespace

class TestHeldFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::files::SetHeldFilePause(CountedPause); }
    void cleanup() {
        LetGo();
        holder = Holder();
    }
    void saveWaitsForTheHolder_data();
    void saveWaitsForTheHolder();
    void readWaitsForTheHolder_data();
    void readWaitsForTheHolder();
    void saveKeepsWhatTheOldFileHad_data();
    void saveKeepsWhatTheOldFileHad();
};

void TestHeldFile::saveWaitsForTheHolder_data() {
    QTest::addColumn<DWORD>("sharing");
    QTest::addColumn<int>("letGoAfter");
    // A scanner shares the file with no one; an editor lets others read and
    // write it, but not replace it (the replace is then refused as access
    // denied, as for a file the user may not change).
    QTest::newRow("shared with no one, let go") << DWORD(0) << 3;
    QTest::newRow("shared with no one, kept") << DWORD(0) << -1;
    QTest::newRow("shared for reading and writing, let go")
        << DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE) << 5;
    QTest::newRow("shared for reading and writing, kept")
        << DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE) << -1;
}

void TestHeldFile::saveWaitsForTheHolder() {
    QFETCH(DWORD, sharing);
    QFETCH(int, letGoAfter);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("List.dat"));
    QVERIFY(keyfile::Write(path, WithEntry(QStringLiteral("old")), keyfile::Keys{5, 17}).ok());
    const QByteArray before = Bytes(path);

    Hold(path, sharing, letGoAfter);
    const keyfile::SaveResult saved = keyfile::Write(path, WithEntry(QStringLiteral("new")),
                                                     keyfile::Keys{5, 17});
    if (letGoAfter > 0) {
        QVERIFY2(saved.ok(), qPrintable(saved.failure.system));
        QCOMPARE(holder.pauses, letGoAfter);
        const keyfile::ReadResult read = ReadBack(path);
        QCOMPARE(read.outcome, keyfile::ReadOutcome::Read);
        QCOMPARE(read.contents.entries.first().item, QStringLiteral("new"));
    } else {
        QCOMPARE(saved.problem, keyfile::SaveProblem::WriteFailed);
        QCOMPARE(saved.failure.fault, platform::files::Fault::InUse);
        QCOMPARE(saved.failure.subject, platform::files::Subject::File);
        // About two seconds of pauses.
        QCOMPARE(holder.pauses, 40);
        LetGo();
        QCOMPARE(Bytes(path), before);
    }
    // Nothing left beside the key file, whichever way it went.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("List.dat")});
}

void TestHeldFile::readWaitsForTheHolder_data() {
    QTest::addColumn<int>("letGoAfter");
    QTest::newRow("let go") << 2;
    QTest::newRow("kept") << -1;
}

void TestHeldFile::readWaitsForTheHolder() {
    QFETCH(int, letGoAfter);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("List.dat"));
    QVERIFY(keyfile::Write(path, WithEntry(QStringLiteral("item")), keyfile::Keys{5, 17}).ok());

    Hold(path, 0, letGoAfter);
    const keyfile::ReadResult read = ReadBack(path);
    if (letGoAfter > 0) {
        QCOMPARE(read.outcome, keyfile::ReadOutcome::Read);
        QCOMPARE(holder.pauses, letGoAfter);
    } else {
        QCOMPARE(read.outcome, keyfile::ReadOutcome::Unreadable);
        QCOMPARE(read.failure.fault, platform::files::Fault::InUse);
        QCOMPARE(holder.pauses, 40);
    }
    LetGo();
}

void TestHeldFile::saveKeepsWhatTheOldFileHad_data() {
    QTest::addColumn<QString>("kept");
    QTest::newRow("attributes") << QStringLiteral("attributes");
    QTest::newRow("creation time") << QStringLiteral("creation time");
    QTest::newRow("access list") << QStringLiteral("access list");
}

void TestHeldFile::saveKeepsWhatTheOldFileHad() {
    QFETCH(QString, kept);
    if (kept == QLatin1String("creation time"))
        SKIP_UNDER_WINE("a file's creation time cannot be set (it is the Linux file's)");
    if (kept == QLatin1String("access list"))
        SKIP_UNDER_WINE("the replace keeps no access list (only the owner's mode bits)");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("List.dat"));
    const std::wstring native = Native(path);
    QVERIFY(keyfile::Write(path, WithEntry(QStringLiteral("old")), keyfile::Keys{5, 17}).ok());
    // A file the user keeps out of sight, and readable by no one else.
    QVERIFY(SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_HIDDEN));
    PSECURITY_DESCRIPTOR privateList = nullptr;
    QVERIFY(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;OW)(A;;FA;;;SY)",
                                                                 SDDL_REVISION_1, &privateList,
                                                                 nullptr));
    if (kept == QLatin1String("access list"))
        QVERIFY(SetFileSecurityW(native.c_str(), DACL_SECURITY_INFORMATION, privateList));
    LocalFree(privateList);
    WIN32_FILE_ATTRIBUTE_DATA before{};
    QVERIFY(GetFileAttributesExW(native.c_str(), GetFileExInfoStandard, &before));
    const QString listBefore = AccessList(path);
    // Later than the old file's creation, whatever the clock's step.
    Sleep(20);

    QVERIFY(keyfile::Write(path, WithEntry(QStringLiteral("new")), keyfile::Keys{5, 17}).ok());
    WIN32_FILE_ATTRIBUTE_DATA after{};
    QVERIFY(GetFileAttributesExW(native.c_str(), GetFileExInfoStandard, &after));
    if (kept == QLatin1String("attributes"))
        QVERIFY2(after.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN,
                 qPrintable(QString::number(after.dwFileAttributes, 16)));
    if (kept == QLatin1String("creation time"))
        QCOMPARE(after.ftCreationTime.dwLowDateTime, before.ftCreationTime.dwLowDateTime);
    if (kept == QLatin1String("access list")) QCOMPARE(AccessList(path), listBefore);
    QCOMPARE(ReadBack(path).contents.entries.first().item, QStringLiteral("new"));
}

VANDOREL_TEST_MAIN(TestHeldFile)
#include "tst_held_file.moc"
