// The start-up and the saving exit with something other than a key file at
// List.dat's place: a named pipe, a device, a file beyond the size cap, a
// folder; and a save that would pass the cap or that the system refuses. The
// program says what it found, in its own words, and touches nothing.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <csignal>

#include "resources/texts.h"
#include "support/session.h"
#include "support/test_main.h"

using session::Folder;

namespace {

struct stat StatOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

QString NotRegularText(const QString& kind, const Folder& folder) {
    return text::KeyFileNotRegular.arg(kind, folder.keyFile());
}

}   // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { modal::DiscardPending(); }
    void specialFileEndsBeforeTheLogin_data();
    void specialFileEndsBeforeTheLogin();
    void pipeSwappedInDuringTheLoginIsNotRead();
    void fileBeyondTheCapEndsUnread();
    void saveBeyondTheCapIsRefused();
    void failedSaveNamesWhatIsAtFault_data();
    void failedSaveNamesWhatIsAtFault();
    void folderCountsAsNoKeyFileAndIsNotReplaced();
    void pipeThatAppearsIsNotReplacedAtExit();
    void keyFileThatCannotBeLookedAtIsNoMissingOne();
};

void TestHostileFiles::specialFileEndsBeforeTheLogin_data() {
    QTest::addColumn<QString>("target");   // empty: a named pipe at List.dat
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << QString() << text::KindFifo;
    QTest::newRow("link to /dev/zero") << "/dev/zero" << text::KindDevice;
}

// A named pipe would hang a plain open(), and a save would put a file in its
// place; both are refused before the login dialog, which never shows.
void TestHostileFiles::specialFileEndsBeforeTheLogin() {
    QFETCH(QString, target);
    QFETCH(QString, kind);
    Folder folder;
    const QByteArray path = QFile::encodeName(folder.keyFile());
    if (target.isEmpty()) QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else QVERIFY(QFile::link(target, folder.keyFile()));
    const struct stat before = StatOf(folder.keyFile());
    Session run(folder.executable());
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    QCOMPARE(run.startUp(), Session::Outcome::Refused);
    QCOMPARE(messages, QStringList{NotRegularText(kind, folder)});
    QVERIFY(!run.mainWindow());
    const struct stat after = StatOf(folder.keyFile());
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QVERIFY(!modal::WatchdogFired());
}

// List.dat swapped for a named pipe while the login dialog is open: the
// reader opens it without waiting and refuses it.
void TestHostileFiles::pipeSwappedInDuringTheLoginIsNotRead() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    Session run(folder.executable());
    QStringList messages;
    modal::OnNext([&](QWidget* w) {
        QVERIFY(QFile::remove(folder.keyFile()));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.keyFile()).constData(), 0600), 0);
        modal::AcceptMessageBox(&messages);
        session::TypePasswordAndEnter(w, QStringLiteral("pw"));
    });
    QCOMPARE(run.startUp(), Session::Outcome::Refused);
    QCOMPARE(messages, QStringList{NotRegularText(text::KindFifo, folder)});
    QVERIFY(!run.mainWindow());
    QVERIFY(S_ISFIFO(StatOf(folder.keyFile()).st_mode));
}

void TestHostileFiles::fileBeyondTheCapEndsUnread() {
    Folder folder;
    {
        QFile file(folder.keyFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(keyfile::kMaxFileBytes + 1));   // sparse
    }
    const struct stat before = StatOf(folder.keyFile());
    QStringList messages;
    auto run = std::make_unique<Session>(folder.executable());
    session::AnswerLogin(QStringLiteral("pw"));
    modal::AcceptMessageBox(&messages);
    QCOMPARE(run->startUp(), Session::Outcome::Refused);
    QCOMPARE(messages,
             QStringList{
                 text::KeyFileTooLarge.arg(QStringLiteral("64.1")).arg(64).arg(folder.keyFile())});
    QVERIFY(!run->mainWindow());
    const struct stat after = StatOf(folder.keyFile());
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_blocks, before.st_blocks);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// A key file 500 bytes under the cap, then a new password of 1500 characters:
// the saving exit says why it cannot save and keeps the window, and the file
// stays as it was, so the next start opens it as before.
void TestHostileFiles::saveBeyondTheCapIsRefused() {
    Folder folder;
    // 30000 entries of about 2.2 kB, the last one a little longer.
    constexpr int kEntries = 30000;
    folder.writeKeyFile(QStringLiteral("pw"), {});
    const qint64 left = keyfile::kMaxFileBytes - 500 - folder.bytes().size();
    const qint64 each = left / kEntries - 5;   // the name, "x" and two line ends
    QStringList itemsAndIds;
    for (int i = 0; i < kEntries; ++i)
        itemsAndIds << QString(each + (i + 1 == kEntries ? left % kEntries : 0), u'a')
                    << QStringLiteral("x");
    folder.writeKeyFile(QStringLiteral("pw"), itemsAndIds);
    const QByteArray before = folder.bytes();
    QCOMPARE(before.size(), keyfile::kMaxFileBytes - 500);
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    run->setPassword(QString(1500, u'p'));
    const controls::Main main(run->mainWindow());
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    main.exitButton->click();
    QCOMPARE(messages,
             QStringList{
                 text::SaveFailed.arg(folder.keyFile(),
                                      text::SaveTooLarge.arg(QStringLiteral("64.1")).arg(64))});
    QVERIFY(main.window->isVisible());
    QVERIFY(folder.bytes() == before);
}

void TestHostileFiles::failedSaveNamesWhatIsAtFault_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("why");
    QTest::newRow("folder gone") << "folder gone" << text::SaveFolderNotFound;
    QTest::newRow("file size limit") << "file size limit" << text::SaveSizeLimit;
}

// A save the system refuses says why in the program's own words, naming the
// folder, the file or the disk; the window stays.
void TestHostileFiles::failedSaveNamesWhatIsAtFault() {
    QFETCH(QString, setting);
    QFETCH(QString, why);
    Folder folder;
    QStringList pairs;
    for (int i = 0; i < 5000; ++i) pairs << QStringLiteral("項目%1").arg(i) << QStringLiteral("id");
    folder.writeKeyFile(QStringLiteral("pw"), pairs);   // about 60 kB
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main main(run->mainWindow());
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    if (setting == "folder gone") {
        QVERIFY(QDir(folder.dir.path()).removeRecursively());
        main.exitButton->click();
    } else {
        struct rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit small = saved;
        small.rlim_cur = 16 * 1024;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        main.exitButton->click();
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
        std::signal(SIGXFSZ, oldHandler);
    }
    QCOMPARE(messages, QStringList{text::SaveFailed.arg(folder.keyFile(), why)});
    QVERIFY(main.window->isVisible());
}

// A folder named List.dat reads as no key file, as it always did; the saving
// exit then says why it cannot save, and the window stays.
void TestHostileFiles::folderCountsAsNoKeyFileAndIsNotReplaced() {
    Folder folder;
    QVERIFY(QDir().mkdir(folder.keyFile()));
    Session run(folder.executable());
    QString welcome;
    modal::OnNext([&](QWidget* w) {
        welcome = controls::Login(w).welcomeLabel->text();
        session::TypePasswordAndEnter(w, QStringLiteral("pw"));
    });
    QCOMPARE(run.startUp(), Session::Outcome::Opened);
    QCOMPARE(welcome, text::Welcome + text::NoKeyFileYet);
    const controls::Main main(run.mainWindow());
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    main.exitButton->click();
    QCOMPARE(messages,
             QStringList{text::SaveFailed.arg(folder.keyFile(),
                                              text::SaveNotRegular.arg(text::KindDirectory))});
    QVERIFY(main.window->isVisible());
    QVERIFY(QFileInfo(folder.keyFile()).isDir());
}

// A start without a key file, then a named pipe appears at its place: the
// saving exit leaves it, says so, and keeps the window open.
void TestHostileFiles::pipeThatAppearsIsNotReplacedAtExit() {
    Folder folder;
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    QCOMPARE(::mkfifo(QFile::encodeName(folder.keyFile()).constData(), 0666), 0);
    const mode_t mode = StatOf(folder.keyFile()).st_mode;
    const controls::Main main(run->mainWindow());
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    main.exitButton->click();
    QCOMPARE(messages, QStringList{text::SaveFailed.arg(folder.keyFile(),
                                                        text::SaveNotRegular.arg(text::KindFifo))});
    QVERIFY(main.window->isVisible());
    QCOMPARE(StatOf(folder.keyFile()).st_mode, mode);
}

// A List.dat that is there but cannot be looked at (here a loop of links; a
// disk error alike) is no missing key file: no first-run welcome, no password
// taken, and nothing written over it; the run says it cannot read it and ends.
void TestHostileFiles::keyFileThatCannotBeLookedAtIsNoMissingOne() {
    Folder folder;
    const QString other = folder.dir.filePath(QStringLiteral("other"));
    QVERIFY(QFile::link(other, folder.keyFile()));
    QVERIFY(QFile::link(folder.keyFile(), other));
    QString welcome;
    QStringList messages;
    {
        Session run(folder.executable());
        modal::OnNext([&](QWidget* w) {
            welcome = controls::Login(w).welcomeLabel->text();
            modal::AcceptMessageBox(&messages);
            session::TypePasswordAndEnter(w, QStringLiteral("pw"));
        });
        const Session::Outcome outcome = run.startUp();
        // Taken for a first run, the saving exit would write an empty list.
        if (run.mainWindow()) controls::Main(run.mainWindow()).exitButton->click();
        QCOMPARE(welcome, text::Welcome + text::KeyFileExists);
        QCOMPARE(outcome, Session::Outcome::Refused);
    }
    QCOMPARE(messages,
             QStringList{text::KeyFileUnreadable.arg(text::ReadLinkLoop, folder.keyFile())});
    QCOMPARE(QFileInfo(folder.keyFile()).symLinkTarget(), other);
    QCOMPARE(
        QDir(folder.dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("List.dat"), QStringLiteral("other")}));
}

VANDOREL_TEST_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
