// One program per key file: the lock beside the key file, what a later start
// finds there, and the running program coming to the front.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/os/single_instance.h"
#include "resources/texts.h"
#include "support/file_modes.h"
#include "support/session.h"
#include "support/test_main.h"

using session::Folder;

namespace {

// Asks the program's own SingleInstance for the path, so the tests look for the lock wherever the
// program itself puts it.
QString LockPath(const Folder& folder) {
    return platform::SingleInstance::lockPathFor(folder.keyFile());
}

// True while some process holds the lock file locked.
bool Locked(const QString& path) {
    // Without O_CREAT the probe never makes the lock file it asks about, and O_NONBLOCK keeps the
    // open from waiting for a writer when the path is a FIFO.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing or unopenable file counts as not locked, so a false result does not show that the
    // file exists.
    if (fd < 0) return false;
    // flock locks belong to the open file, not to the process, so this separate open also
    // conflicts with a lock taken elsewhere in the test process. If the lock is free the probe
    // takes it for a moment, and closing the descriptor gives it back. EWOULDBLOCK tells a held
    // lock from other errors.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

// Another process holding the lock file, as any program that locks it would: one
// process that opens it, locks it and waits, so that killing it lets go of the lock.
struct Holder {
    // The script gets lockPath as $1, the second "sh" being its $0. Opening with <> creates the
    // file if it is missing. The flock command locks descriptor 9 and exits, but the lock stays
    // with the open file, which sleep inherits. As exec puts sleep in the shell's place, the
    // process id known to QProcess is that of the last holder.
    explicit Holder(const QString& lockPath) {
        process.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("exec 9<>\"$1\" && flock 9 && exec sleep 60"),
                       QStringLiteral("sh"), lockPath});
        // A started shell has not locked anything yet, so the constructor goes on to poll until
        // the lock is seen. A probe that takes the lock first only delays the script, since flock
        // without -n waits.
        if (!process.waitForStarted()) qFatal("cannot start flock");
        QTRY_VERIFY(Locked(lockPath));
    }
    ~Holder() { kill(); }
    // SIGKILL leaves no chance to tidy up: the kernel drops the lock, but the file stays on disk.
    // A second call finds the process not running and returns, so a test may call this before the
    // destructor does.
    void kill() {
        if (process.state() == QProcess::NotRunning) return;
        ::kill(pid_t(process.processId()), SIGKILL);
        // Waits until the process is gone, so that callers do not go on while it still holds the
        // lock.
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
    if (run.startUp() != Session::Outcome::Refused || run.mainWindow())
        return QStringLiteral("not refused");
    if (folder.bytes() != before) return QStringLiteral("key file changed");
    return messages.value(0, QStringLiteral("no message"));
}

// The address of the raise channel this process listens on, found as anyone
// can find it: among the sockets /proc/net/unix lists, the one of this
// process's own that bears the program's name.
sockaddr_un ChannelOfThisProcess() {
    QSet<QByteArray> ours;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
        char target[64] = {};
        const QByteArray path = QFile::encodeName(fds.filePath(fd));
        if (::readlink(path.constData(), target, sizeof target - 1) <= 0) continue;
        const QByteArray link(target);
        if (link.startsWith("socket:[")) ours.insert(link.mid(8).chopped(1));
    }
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/net/unix");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 8 || !fields[7].startsWith("@vandorel-") || !ours.contains(fields[6]))
            continue;
        std::memcpy(address.sun_path + 1, fields[7].constData() + 1, size_t(fields[7].size() - 1));
        return address;
    }
    qFatal("no raise channel among this process's sockets");
}

socklen_t Length(const sockaddr_un& address) {
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::strlen(address.sun_path + 1));
}

// The raise channel's address of the program in folder, learnt from a start
// that takes the key file for a moment.
sockaddr_un ChannelOf(const Folder& folder) {
    platform::SingleInstance probe(folder.keyFile(), folder.executable());
    if (probe.claim() != platform::SingleInstance::Claim::Ours) qFatal("key file not free");
    return ChannelOfThisProcess();
}

// A child process given up to `nobody` (uid and gid 65534) when asked; only the
// system's calls are made in it.
bool BecomeAnotherUser() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

// Someone who has taken the raise channel's name before the program: as
// another user or as this one, taking no connection (its queue full) or
// taking each one and never answering.
struct Squatter {
    Squatter(const sockaddr_un& address, bool anotherUser, bool accepting) {
        int ready[2];
        if (::pipe(ready) != 0) qFatal("pipe");
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            // Gone with the suite, however it ends (set after the change of user,
            // which clears it).
            if ((anotherUser && !BecomeAnotherUser()) || ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
                ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const auto* to = reinterpret_cast<const sockaddr*>(&address);
            if (::bind(fd, to, Length(address)) != 0 || ::listen(fd, 0) != 0) ::_exit(3);
            // A queue of length 0 takes one connection, which fills it.
            if (!accepting && ::connect(::socket(AF_UNIX, SOCK_STREAM, 0), to, Length(address)))
                ::_exit(4);
            if (::write(ready[1], "!", 1) != 1) ::_exit(5);
            for (;;) {
                if (!accepting || ::accept(fd, nullptr, nullptr) < 0) ::pause();
            }
        }
        ::close(ready[1]);
        char got = 0;
        const bool up = ::read(ready[0], &got, 1) == 1;
        ::close(ready[0]);
        if (!up) qFatal("the squatter did not start");
    }
    ~Squatter() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    pid_t pid = -1;
};

// Fails the run when its scope has not ended within `ms`: a start that hangs
// fails here instead of holding the suite until its time limit.
class Within {
public:
    Within(int ms, const char* what)
        : thread_([this, ms, what] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done_; }))
                  qFatal("%s: still not done after %d ms", what, ms);
          }) {}
    ~Within() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }
    Within(const Within&) = delete;
    Within& operator=(const Within&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// What a start may take on a squatted channel, the time to show its login included.
constexpr int kFewSeconds = 8000;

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
    void squattedChannelHoldsNoStartUp_data();
    void squattedChannelHoldsNoStartUp();
    void onlyThisUserRaisesTheWindow_data();
    void onlyThisUserRaisesTheWindow();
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
    QCOMPARE(second.startUp(), Session::Outcome::AlreadyRunning);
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
        QCOMPARE(second.startUp(), Session::Outcome::AlreadyRunning);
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
    // Each row fills just one of these. Both live until the test returns, so the lock is still
    // held at the last check.
    std::unique_ptr<Session> first;
    std::unique_ptr<Holder> holder;
    if (copyOfProgram) {
        first = session::LoggedIn(folder, QStringLiteral("pw"));
        QVERIFY(first);
    } else {
        holder = std::make_unique<Holder>(LockPath(folder));
    }
    // Another executable path in the same folder means the same key file but not the same program:
    // this start is refused with a message, where a second start of folder.executable() ends as
    // AlreadyRunning.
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
        // Holder creates the file and locks it; the kill releases the lock and leaves the file
        // behind. The contents column plays no part in this row.
        Holder holder(LockPath(folder));
        holder.kill();
    } else {
        QFile lock(LockPath(folder));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(contents);
    }
    // Makes sure a leftover is really there, so the login below shows that the lock decides and
    // not the file's existence.
    QVERIFY(QFileInfo::exists(LockPath(folder)));
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    QCOMPARE(window_test::Items(run->entries()), QStringList{QStringLiteral("a")});
    // The run has locked the leftover path for itself, so later starts are kept out as usual.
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
    // Nothing is created at this path, so the link row has a dangling link. A program that opened
    // the lock through it with O_CREAT would make the file here, outside its own folder.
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
        // Read permission for others lets another user's process open the file, and flock needs no
        // more than a readable descriptor to find it locked.
        QCOMPARE(QFileInfo(LockPath(folder)).permissions() & QFile::ReadOther, QFile::ReadOther);
    }
    // The run ended with the block above, and its lock file has to go with it.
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
        outcome = second.startUp();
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
    // This folder has no key file of its own, so its path is free for the link.
    Folder copy;
    const QByteArray from = QFile::encodeName(folder.keyFile());
    const QByteArray to = QFile::encodeName(copy.keyFile());
    // A symbolic link can be resolved to the first path, but a hard link is an equal second name
    // with no path to follow. Only the identity of the file itself shows that both names mean one
    // file.
    QCOMPARE(symbolic ? ::symlink(from, to) : ::link(from, to), 0);
    // The message names the path the refused program was using, not the one the link leads to.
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
    QCOMPARE(second.startUp(), Session::Outcome::AlreadyRunning);
}

// A lock file that another process made after this run's own was removed
// stays when this run ends.
void OneProgramTest::lockOfAnotherIsNeverRemoved() {
    Folder folder;
    auto first = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(first);
    QVERIFY(QFile::remove(LockPath(folder)));
    // Creates a new file under the old name, so the path now leads to a file that first never
    // locked.
    Holder holder(LockPath(folder));
    // Ends the run while the other lock is in place. Removing by name without checking whose file
    // it is would delete the holder's.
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
    // Without write permission no file can be created in the folder, while the key file in it can
    // still be reached and read.
    QVERIFY(QFile::setPermissions(folder.dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    std::unique_ptr<Session> run;
    {
        // Root is not held back by permission bits, so the login has to run within the scope of
        // this guard.
        const file_modes::Apply asUser;
        run = session::LoggedIn(folder, QStringLiteral("pw"));
    }
    QVERIFY(run);
    QCOMPARE(window_test::Items(run->entries()), QStringList{QStringLiteral("a")});
    QVERIFY(!QFileInfo::exists(LockPath(folder)));
    // Leaves without a save, which could not create files in this folder, and then the old
    // permissions return so that the folder can be emptied.
    controls::Main(run->mainWindow()).exitWithoutSavingAction->trigger();
    QVERIFY(QFile::setPermissions(folder.dir.path(), writable));
}

// Anyone can take the raise channel's name before the program does. No start
// waits on it for more than a moment: a first start shows its login (also in
// a folder that takes no files, where it asks the channel before it opens),
// and a second start ends silently, as when it has raised the first.
void OneProgramTest::squattedChannelHoldsNoStartUp_data() {
    QTest::addColumn<bool>("anotherUser");
    QTest::addColumn<bool>("accepting");
    QTest::newRow("another user, taking no connection") << true << false;
    QTest::newRow("another user, taking connections, never answering") << true << true;
    QTest::newRow("this user, taking no connection") << false << false;
    QTest::newRow("this user, taking connections, never answering") << false << true;
}

void OneProgramTest::squattedChannelHoldsNoStartUp() {
    QFETCH(bool, anotherUser);
    QFETCH(bool, accepting);
    if (anotherUser && ::geteuid() != 0) QSKIP("only root can start a process as another user");
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    const Squatter squatter(ChannelOf(folder), anotherUser, accepting);
    QStringList messages;
    const QByteArray before = folder.bytes();
    {
        std::unique_ptr<Session> first;
        {
            const Within limit(kFewSeconds, "first start");
            first = session::LoggedIn(folder, QStringLiteral("pw"));
        }
        QVERIFY(first);
        modal::AcceptMessageBox(&messages);
        QElapsedTimer took;
        took.start();
        Session::Outcome outcome;
        {
            const Within limit(kFewSeconds, "second start");
            Session second(folder.executable());
            outcome = second.startUp();
        }
        qInfo("second start ended after %lld ms", took.elapsed());
        QCOMPARE(outcome, Session::Outcome::AlreadyRunning);
        modal::DiscardPending();
        QCOMPARE(messages, QStringList());
        QVERIFY(first->mainWindow()->isVisible());
        controls::Main(first->mainWindow()).exitWithoutSavingAction->trigger();
    }
    const QFile::Permissions writable = QFileInfo(folder.dir.path()).permissions();
    QVERIFY(QFile::setPermissions(folder.dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    std::unique_ptr<Session> run;
    {
        const file_modes::Apply asUser;
        const Within limit(kFewSeconds, "first start in a folder that takes no files");
        run = session::LoggedIn(folder, QStringLiteral("pw"));
    }
    QVERIFY(QFile::setPermissions(folder.dir.path(), writable));
    QVERIFY(run);
    controls::Main(run->mainWindow()).exitWithoutSavingAction->trigger();
    QCOMPARE(folder.bytes(), before);
}

// Anyone may connect to the channel; only this user's request brings the
// window to the front, and only this user gets an answer.
void OneProgramTest::onlyThisUserRaisesTheWindow_data() {
    QTest::addColumn<bool>("anotherUser");
    QTest::newRow("another user") << true;
    QTest::newRow("this user") << false;
}

void OneProgramTest::onlyThisUserRaisesTheWindow() {
    QFETCH(bool, anotherUser);
    if (anotherUser && ::geteuid() != 0) QSKIP("only root can start a process as another user");
    Folder folder;
    auto first = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(first);
    QWidget* main = first->mainWindow();
    main->showMinimized();
    QTRY_VERIFY(main->isMinimized());
    const sockaddr_un address = ChannelOfThisProcess();
    // The request as a later start sends it; ends 0 when the connection was
    // closed without an answer, 1 with one.
    const pid_t asker = ::fork();
    if (asker == 0) {
        if (anotherUser && !BecomeAnotherUser()) ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const timeval wait{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), Length(address)) != 0 ||
            ::write(fd, "raise\n", 6) != 6)
            ::_exit(3);
        char answer = 0;
        const ssize_t got = ::read(fd, &answer, 1);
        const bool closed = got == 0 || (got < 0 && errno == ECONNRESET);
        ::_exit(closed ? 0 : got == 1 ? 1 : 4);
    }
    int status = -1;
    bool ended = false;
    const auto askerEnded = [&] {
        return ended || (ended = ::waitpid(asker, &status, WNOHANG) == asker);
    };
    QTRY_VERIFY_WITH_TIMEOUT(askerEnded(), kFewSeconds);
    if (anotherUser) {
        QCoreApplication::processEvents();
        QVERIFY(main->isMinimized());
    } else {
        QTRY_VERIFY(!main->isMinimized());
    }
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), anotherUser ? 0 : 1);
}

VANDOREL_TEST_MAIN(OneProgramTest)
#include "tst_one_program.moc"
