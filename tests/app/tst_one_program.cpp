// One program per key file: the lock beside the key file, what a later start
// finds there, and the running program coming to the front.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <csignal>

#include "platform/os/single_instance.h"
#include "resources/texts.h"
#include "support/file_modes.h"
#include "support/session.h"
#include "support/test_main.h"

using session::Folder;

namespace {

QString LockPath(const Folder& folder) {
    return platform::SingleInstance::lockPathFor(folder.keyFile());
}

// True while some process holds the lock file locked.
bool Locked(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

// Another process holding the lock file, as any program that locks it would: one
// process that opens it, locks it and waits, so that killing it lets go of the lock.
struct Holder {
    explicit Holder(const QString& lockPath) {
        process.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("exec 9<>\"$1\" && flock 9 && exec sleep 60"),
                       QStringLiteral("sh"), lockPath});
        if (!process.waitForStarted()) qFatal("cannot start flock");
        QTRY_VERIFY(Locked(lockPath));
    }
    ~Holder() { kill(); }
    void kill() {
        if (process.state() == QProcess::NotRunning) return;
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
    }
    QProcess process;
};

// Starts a run that the lock refuses: it ends untouched after one message.
QString RefusedMessage(const Folder& folder, const QString& executable) {
    const QByteArray before = folder.bytes();
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    Session run(executable);
    if (run.start() != Session::Outcome::Refused || run.mainWindow())
        return QStringLiteral("not refused");
    if (folder.bytes() != before) return QStringLiteral("key file changed");
    return messages.value(0, QStringLiteral("no message"));
}

}   // namespace

class OneProgramTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { modal::DiscardPending(); }
    void secondStartRaisesMainWindow();
    void secondStartRaisesDialogOverMainWindow();
    void otherProgramIsToldKeyFileIsInUse_data();
    void otherProgramIsToldKeyFileIsInUse();
    void lockNoLiveProcessHoldsNeverBlocks_data();
    void lockNoLiveProcessHoldsNeverBlocks();
    void notAFileAtLockPathIsRefused_data();
    void notAFileAtLockPathIsRefused();
    void lockLastsAsLongAsTheRun();
    void secondStartElsewhereIsSilent_data();
    void secondStartElsewhereIsSilent();
    void keyFileThroughALinkIsInUse_data();
    void keyFileThroughALinkIsInUse();
    void removedLockStillKeepsOthersOut();
    void lockOfAnotherIsNeverRemoved();
    void folderTakingNoFilesStillOpens();
};

void OneProgramTest::secondStartRaisesMainWindow() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    auto first = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(first);
    QWidget* main = first->mainWindow();
    main->showMinimized();
    QTRY_VERIFY(main->isMinimized());

    Session second(folder.executable());
    // No login answer is arranged: a login dialog would be left to the watchdog.
    QCOMPARE(second.start(), Session::Outcome::AlreadyRunning);
    QVERIFY(!second.mainWindow());
    QTRY_VERIFY(!main->isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), main);
    QVERIFY(!modal::WatchdogFired());
}

void OneProgramTest::secondStartRaisesDialogOverMainWindow() {
    Folder folder;
    auto first = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(first);
    const controls::Main main(first->mainWindow());
    QWidget* raised = nullptr;
    window_test::OnEntryDialog([&](controls::EntryDialog& dialog) {
        main.window->activateWindow();   // the dialog behind, as after a click elsewhere
        QTRY_COMPARE(QApplication::activeWindow(), main.window);
        Session second(folder.executable());
        QCOMPARE(second.start(), Session::Outcome::AlreadyRunning);
        QTRY_COMPARE(QApplication::activeWindow(), dialog.window);
        raised = dialog.window;
        dialog.cancelButton->click();
    });
    main.addButton->click();
    QVERIFY(raised);
}

void OneProgramTest::otherProgramIsToldKeyFileIsInUse_data() {
    QTest::addColumn<bool>("copyOfProgram");
    QTest::newRow("a copy of the program beside it") << true;
    QTest::newRow("another process holds the lock") << false;
}

void OneProgramTest::otherProgramIsToldKeyFileIsInUse() {
    QFETCH(bool, copyOfProgram);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    std::unique_ptr<Session> first;
    std::unique_ptr<Holder> holder;
    if (copyOfProgram) {
        first = session::LoggedIn(folder, QStringLiteral("pw"));
        QVERIFY(first);
    } else {
        holder = std::make_unique<Holder>(LockPath(folder));
    }
    const QString copy = folder.dir.filePath(QStringLiteral("vandorel-copy"));
    QCOMPARE(RefusedMessage(folder, copyOfProgram ? copy : folder.executable()),
             text::KeyFileInUse.arg(QDir::toNativeSeparators(folder.keyFile())));
    if (first) QVERIFY(first->mainWindow()->isVisible());
    QVERIFY(Locked(LockPath(folder)));   // still the first one's
}

void OneProgramTest::lockNoLiveProcessHoldsNeverBlocks_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("killedHolder");
    QTest::newRow("empty lock file") << QByteArray() << false;
    QTest::newRow("garbage") << QByteArray("4711\nsomehost\nvandorel\n\xff\xfe\x00", 25) << false;
    QTest::newRow("left by a holder killed with SIGKILL") << QByteArray() << true;
}

void OneProgramTest::lockNoLiveProcessHoldsNeverBlocks() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, killedHolder);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    if (killedHolder) {
        Holder holder(LockPath(folder));
        holder.kill();
    } else {
        QFile lock(LockPath(folder));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(contents);
    }
    QVERIFY(QFileInfo::exists(LockPath(folder)));
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    QCOMPARE(window_test::Items(run->entries()), QStringList{QStringLiteral("a")});
    QVERIFY(Locked(LockPath(folder)));
}

void OneProgramTest::notAFileAtLockPathIsRefused_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("folder") << "folder";
    QTest::newRow("FIFO (must not block)") << "fifo";
    QTest::newRow("link to a file elsewhere") << "link";
}

void OneProgramTest::notAFileAtLockPathIsRefused() {
    QFETCH(QString, what);
    Folder folder;
    Folder elsewhere;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    const QString lock = LockPath(folder);
    const QString target = elsewhere.dir.filePath(QStringLiteral("made-through-the-link"));
    if (what == QLatin1String("folder")) QVERIFY(QDir().mkdir(lock));
    if (what == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    if (what == QLatin1String("link")) QVERIFY(QFile::link(target, lock));
    QCOMPARE(RefusedMessage(folder, folder.executable()),
             text::LockNotAFile.arg(QDir::toNativeSeparators(lock)));
    QVERIFY(!QFileInfo::exists(target));
}

void OneProgramTest::lockLastsAsLongAsTheRun() {
    Folder folder;
    {
        auto run = session::LoggedIn(folder, QStringLiteral("pw"));
        QVERIFY(run);
        QVERIFY(Locked(LockPath(folder)));
        QCOMPARE(QFileInfo(LockPath(folder)).permissions() & QFile::ReadOther, QFile::ReadOther);
    }
    QVERIFY(!QFileInfo::exists(LockPath(folder)));   // no leftover beside the key file
}

// The same program started again from a shell outside the login session: its
// environment has another runtime folder, or none.
void OneProgramTest::secondStartElsewhereIsSilent_data() {
    QTest::addColumn<bool>("runtimeFolder");
    QTest::newRow("another runtime folder") << true;
    QTest::newRow("no runtime folder") << false;
}

void OneProgramTest::secondStartElsewhereIsSilent() {
    QFETCH(bool, runtimeFolder);
    Folder folder;
    auto first = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(first);
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir other;
    QVERIFY(QFile::setPermissions(other.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (runtimeFolder) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(other.path()));
    else qunsetenv("XDG_RUNTIME_DIR");
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    Session::Outcome outcome;
    {
        Session second(folder.executable());
        outcome = second.start();
    }
    qputenv("XDG_RUNTIME_DIR", before);
    QCOMPARE(outcome, Session::Outcome::AlreadyRunning);
    modal::DiscardPending();
    QVERIFY(messages.isEmpty());
}

// Another copy of the program whose List.dat is a link to the first one's.
void OneProgramTest::keyFileThroughALinkIsInUse_data() {
    QTest::addColumn<bool>("symbolic");
    QTest::newRow("symbolic link") << true;
    QTest::newRow("hard link") << false;
}

void OneProgramTest::keyFileThroughALinkIsInUse() {
    QFETCH(bool, symbolic);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    auto first = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(first);
    Folder copy;
    const QByteArray from = QFile::encodeName(folder.keyFile());
    const QByteArray to = QFile::encodeName(copy.keyFile());
    QCOMPARE(symbolic ? ::symlink(from, to) : ::link(from, to), 0);
    QCOMPARE(RefusedMessage(copy, copy.executable()),
             text::KeyFileInUse.arg(QDir::toNativeSeparators(copy.keyFile())));
    QVERIFY(first->mainWindow()->isVisible());
}

// The lock file removed by hand while the program runs: the key file is still
// the running program's.
void OneProgramTest::removedLockStillKeepsOthersOut() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    auto first = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(first);
    QVERIFY(QFile::remove(LockPath(folder)));
    const QString copy = folder.dir.filePath(QStringLiteral("vandorel-copy"));
    QCOMPARE(RefusedMessage(folder, copy),
             text::KeyFileInUse.arg(QDir::toNativeSeparators(folder.keyFile())));
    Session second(folder.executable());
    QCOMPARE(second.start(), Session::Outcome::AlreadyRunning);
}

// A lock file that another process made after this run's own was removed
// stays when this run ends.
void OneProgramTest::lockOfAnotherIsNeverRemoved() {
    Folder folder;
    auto first = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(first);
    QVERIFY(QFile::remove(LockPath(folder)));
    Holder holder(LockPath(folder));
    first.reset();
    QVERIFY(QFileInfo::exists(LockPath(folder)));
    QVERIFY(Locked(LockPath(folder)));
}

// A folder that takes no files (read-only) holds a key file nobody can save
// there: the list still opens, to be read.
void OneProgramTest::folderTakingNoFilesStillOpens() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    QFile::Permissions writable = QFileInfo(folder.dir.path()).permissions();
    QVERIFY(QFile::setPermissions(folder.dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    std::unique_ptr<Session> run;
    {
        const file_modes::Apply asUser;
        run = session::LoggedIn(folder, QStringLiteral("pw"));
    }
    QVERIFY(run);
    QCOMPARE(window_test::Items(run->entries()), QStringList{QStringLiteral("a")});
    QVERIFY(!QFileInfo::exists(LockPath(folder)));
    controls::Main(run->mainWindow()).exitWithoutSavingAction->trigger();
    QVERIFY(QFile::setPermissions(folder.dir.path(), writable));
}

VANDOREL_TEST_MAIN(OneProgramTest)
#include "tst_one_program.moc"
