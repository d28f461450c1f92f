// The storage on its own: what it reads for a password, also after a
// read ahead that the file outran, whether the file on disk is still the one
// it read, and the file written ahead of a save.
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>

#include "app/storage.h"
#include "platform/os/file_facts.h"
#include "support/entries.h"
#include "support/session.h"
#include "support/test_main.h"
#include "support/whole_file.h"

using session::Folder;

namespace {

const QString kPassword = QStringLiteral("pw");

// Holds the thread that passes it until the test opens it.
class Gate {
public:
    // In the held thread.
    void pass() {
        std::unique_lock<std::mutex> hold(lock_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait(hold, [this] { return open_; });
    }
    void waitUntilReached() {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return reached_; });
    }
    void open() {
        const std::lock_guard<std::mutex> hold(lock_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool open_ = false;
};

}   // namespace

class StorageTest : public QObject {
    Q_OBJECT
private slots:
    void changeSinceRead_data();
    void changeSinceRead();
    void settledFileRewrittenWithItsTimePutBack();
    void freshFileRewrittenWithinOneClockStep();
    void readAheadTellsWhenDoneInThisThread();
    void readAheadThatTheFileOutranIsReadAgain();
    void wrongPasswordReadsNothingAndKeepsNoState();
    void writtenAheadOnlyForItsContents_data();
    void writtenAheadOnlyForItsContents();
    void droppedWhileWrittenLeavesNothing();
    void droppedAtAnyStepLeavesNothing_data();
    void droppedAtAnyStepLeavesNothing();
};

void StorageTest::changeSinceRead_data() {
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<QString>("then");
    QTest::addColumn<Storage::Change>("expected");
    QTest::newRow("none, still none") << "none"
                                      << "" << Storage::Change::None;
    QTest::newRow("none, then made") << "none"
                                     << "write" << Storage::Change::Appeared;
    QTest::newRow("read, untouched") << "file"
                                     << "" << Storage::Change::None;
    QTest::newRow("read, rewritten") << "file"
                                     << "write" << Storage::Change::Changed;
    QTest::newRow("read, one byte other") << "file"
                                          << "byte" << Storage::Change::Changed;
    QTest::newRow("read, removed") << "file"
                                   << "remove" << Storage::Change::None;
    // An empty key file is read too (any password opens it): no key file appeared since.
    QTest::newRow("empty, untouched") << "empty"
                                      << "" << Storage::Change::None;
    QTest::newRow("empty, then written") << "empty"
                                         << "write" << Storage::Change::Changed;
}

void StorageTest::changeSinceRead() {
    QFETCH(QString, atStart);
    QFETCH(QString, then);
    QFETCH(Storage::Change, expected);
    Folder folder;
    if (atStart == u"file") folder.writeKeyFile(kPassword, {"mail", "id1"});
    if (atStart == u"empty") folder.writeBytes(QByteArray());
    Storage store(folder.keyFile());
    if (atStart == u"file") QCOMPARE(store.read(kPassword).outcome, keyfile::ReadOutcome::Read);
    if (atStart == u"empty") QCOMPARE(store.read(kPassword).outcome, keyfile::ReadOutcome::Empty);
    if (then == u"write") folder.writeKeyFile(kPassword, {"mail", "id1", "bank", "id2"});
    if (then == u"byte") {
        QByteArray bytes = folder.bytes();
        bytes[bytes.indexOf("mail")] = 'n';
        folder.writeBytes(bytes);
    }
    if (then == u"remove") QVERIFY(QFile::remove(folder.keyFile()));
    QCOMPARE(store.changeSinceRead(), expected);
}

// Once a file's times lie far enough back, the store trusts them to show a
// write; a write in place that put the modification time back still shows in
// the change time.
void StorageTest::settledFileRewrittenWithItsTimePutBack() {
    Folder folder;
    folder.writeKeyFile(kPassword, {"mail", "id1"});
    // A whole second, so that it can be put back exactly.
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() -
                                                             3600);
    const auto setModified = [&] {
        QFile file(folder.keyFile());
        return file.open(QIODevice::ReadWrite) &&
               file.setFileTime(modified, QFileDevice::FileModificationTime);
    };
    QVERIFY(setModified());
    QTest::qSleep(2100);   // past the coarsest step of a file system's clock
    Storage store(folder.keyFile());
    QCOMPARE(store.read(kPassword).outcome, keyfile::ReadOutcome::Read);
    QCOMPARE(store.changeSinceRead(), Storage::Change::None);

    QByteArray bytes = folder.bytes();
    bytes[bytes.indexOf("mail")] = 'n';
    folder.writeBytes(bytes);
    QVERIFY(setModified());
    QCOMPARE(store.changeSinceRead(), Storage::Change::Changed);
}

// A file written just now may be written again within the same step of its
// file system's clock (up to 2 seconds on some), size and times unchanged:
// until its times lie further back, only its bytes tell.
void StorageTest::freshFileRewrittenWithinOneClockStep() {
    Folder folder;
    std::optional<Storage> store;
    // Written and read within a moment (well within 2 seconds), also on a busy machine.
    QElapsedTimer took;
    for (int attempt = 0; !store || took.elapsed() > 1000; ++attempt) {
        QVERIFY2(attempt < 10, "never written and read within a second");
        took.start();
        folder.writeKeyFile(kPassword, {"mail", "id1"});
        store.emplace(folder.keyFile());
        QCOMPARE(store->read(kPassword).outcome, keyfile::ReadOutcome::Read);
    }
    const platform::files::Facts read = platform::files::Probe(folder.keyFile());
    store->setFactsForTesting(read);   // the clock has not moved on since the read
    QByteArray bytes = folder.bytes();
    bytes[bytes.indexOf("mail")] = 'n';
    folder.writeBytes(bytes);
    QCOMPARE(store->changeSinceRead(), Storage::Change::Changed);
}

// What runs once the read made ahead is done runs in the store's own thread
// (it may touch windows and fonts), and sees the entries; the read for the
// password still uses that read.
void StorageTest::readAheadTellsWhenDoneInThisThread() {
    Folder folder;
    folder.writeKeyFile(kPassword, {"mail", "id1", "bank", "id2"});
    Storage store(folder.keyFile());
    QThread* ranIn = nullptr;
    QStringList seen;
    store.readAhead([&] {
        ranIn = QThread::currentThread();
        seen = test_entries::Items(store.entriesReadAhead());
    });
    QTRY_VERIFY(ranIn);
    QCOMPARE(ranIn, QThread::currentThread());
    QCOMPARE(seen, (QStringList{"mail", "bank"}));
    const keyfile::ReadResult read = store.read(kPassword);
    QCOMPARE(read.outcome, keyfile::ReadOutcome::Read);
    QCOMPARE(test_entries::Items(read.contents.entries), seen);
}

void StorageTest::readAheadThatTheFileOutranIsReadAgain() {
    Folder folder;
    folder.writeKeyFile(kPassword, {"mail", "id1"});
    Storage store(folder.keyFile());
    store.readAhead();
    QTest::qWait(50);   // the read ahead is done by now, or waited for below
    folder.writeKeyFile(kPassword, {"mail", "id1", "bank", "id2"}, false, {9, 12});
    const keyfile::ReadResult read = store.read(kPassword);
    QCOMPARE(read.outcome, keyfile::ReadOutcome::Read);
    QCOMPARE(test_entries::Items(read.contents.entries), (QStringList{"mail", "bank"}));
    QCOMPARE(store.changeSinceRead(), Storage::Change::None);
}

// A wrong password hands back no entries, and the next try reads what is there then.
void StorageTest::wrongPasswordReadsNothingAndKeepsNoState() {
    Folder folder;
    folder.writeKeyFile(kPassword, {"mail", "id1"});
    Storage store(folder.keyFile());
    const keyfile::ReadResult wrong = store.read(QStringLiteral("other"));
    QCOMPARE(wrong.outcome, keyfile::ReadOutcome::WrongPassword);
    QVERIFY(wrong.contents.entries.isEmpty());
    QVERIFY(wrong.contents.password.isEmpty());
    QCOMPARE(store.changeSinceRead(), Storage::Change::Appeared);
    QCOMPARE(store.read(kPassword).outcome, keyfile::ReadOutcome::Read);
    QCOMPARE(store.changeSinceRead(), Storage::Change::None);
}

void StorageTest::writtenAheadOnlyForItsContents_data() {
    QTest::addColumn<QString>("then");
    QTest::newRow("saved as written ahead") << "same";
    QTest::newRow("an entry added since") << "entry";
    QTest::newRow("an entry changed since") << "changed";
    QTest::newRow("a setting changed since") << "setting";
    QTest::newRow("the password changed since") << "password";
    QTest::newRow("dropped") << "drop";
}

// The file written ahead becomes the key file only when the save is for what
// it was written for; else the save is written anew. Either way nothing is
// left beside the key file, and until the save the key file is as it was.
void StorageTest::writtenAheadOnlyForItsContents() {
    QFETCH(QString, then);
    Folder folder;
    folder.writeKeyFile(kPassword, {"mail", "id1"});
    const QByteArray before = folder.bytes();
    std::promise<void> handedOver;
    std::future<void> whenHandedOver = handedOver.get_future();
    Storage store(folder.keyFile());
    store.setWriteAheadStepForTesting([&handedOver](Storage::AheadStep step) {
        if (step == Storage::AheadStep::HandedOver) handedOver.set_value();
    });
    QCOMPARE(store.read(kPassword).outcome, keyfile::ReadOutcome::Read);
    keyfile::Contents ahead;
    ahead.password = kPassword;
    ahead.entries = {{"mail", "id1"}, {"bank", "id2"}};
    QByteArray bytes;
    QVERIFY(whole_file::Build(ahead, keyfile::Keys{}, &bytes).ok());   // the keys change no size
    store.writeAhead(ahead);
    // Once all of it is written, the file ahead's facts. A file written anew
    // later has other times, also where it gets the number of the one thrown
    // away.
    QTRY_COMPARE(folder.saves().size(), 1);
    const QString aheadPath = folder.dir.filePath(folder.saves().first());
    QTRY_COMPARE(platform::files::Probe(aheadPath).size, bytes.size());
    const platform::files::Facts written = platform::files::Probe(aheadPath);
    QTest::qWait(20);
    QCOMPARE(folder.bytes(), before);

    keyfile::Contents saved = ahead;
    if (then == "entry") saved.entries.append(u"shop", u"id3");
    if (then == "changed") saved.entries.replace(1, {"bank", "id9"});
    if (then == "setting") saved.settings.alwaysOnTop = true;
    if (then == "password") saved.password = QStringLiteral("pw2");
    if (then == "drop") {
        whenHandedOver.wait();   // written all through (on disk too), not only in size
        store.dropWriteAhead();
        QCOMPARE(folder.bytes(), before);
    } else {
        QVERIFY(store.write(saved).ok());
        const keyfile::ReadResult r = whole_file::Read(folder.keyFile(), saved.password);
        QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
        QCOMPARE(r.contents.entries, saved.entries);
        QCOMPARE(r.contents.settings, saved.settings);
        const platform::files::Facts now = platform::files::Probe(folder.keyFile());
        QCOMPARE(now.inode == written.inode && now.modified == written.modified, then == "same");
    }
    QCOMPARE(folder.saves(), QStringList());
}

// Dropped while its file is still being written, a write ahead does not wait
// for it: the file goes as soon as it is written.
void StorageTest::droppedWhileWrittenLeavesNothing() {
    Folder folder;
    folder.writeKeyFile(kPassword, {"mail", "id1"});
    const QByteArray before = folder.bytes();
    Storage store(folder.keyFile());
    QCOMPARE(store.read(kPassword).outcome, keyfile::ReadOutcome::Read);
    // About 20 MB to write: dropped as soon as its file is there, it is still
    // being written.
    keyfile::Contents ahead;
    ahead.password = kPassword;
    const QString name = QString(300, QChar(u'項'));
    for (int i = 0; i < keyfile::kMaxEntries; ++i)
        ahead.entries.append(name, QStringLiteral("id-%1").arg(i));
    store.writeAhead(ahead);
    QTRY_COMPARE_WITH_TIMEOUT(folder.saves().size(), 1, 20000);
    store.dropWriteAhead();
    QTRY_COMPARE_WITH_TIMEOUT(folder.saves(), QStringList(), 20000);
    store.finishDroppedWrites();
    QCOMPARE(folder.bytes(), before);
}

void StorageTest::droppedAtAnyStepLeavesNothing_data() {
    QTest::addColumn<Storage::AheadStep>("dropAt");
    QTest::newRow("written, not yet handed over") << Storage::AheadStep::Written;
    QTest::newRow("handed over, its thread not ended") << Storage::AheadStep::HandedOver;
}

// Whenever the drop comes while the thread writing ahead is under way, the
// file goes once written, without waiting for the end: the thread is held at
// a step until the drop has come.
void StorageTest::droppedAtAnyStepLeavesNothing() {
    QFETCH(Storage::AheadStep, dropAt);
    Folder folder;
    folder.writeKeyFile(kPassword, {"mail", "id1"});
    const QByteArray before = folder.bytes();
    Gate gate;
    Storage store(folder.keyFile());
    const auto letGo = qScopeGuard([&gate] { gate.open(); });   // before the store waits for it
    QCOMPARE(store.read(kPassword).outcome, keyfile::ReadOutcome::Read);
    store.setWriteAheadStepForTesting([&gate, dropAt](Storage::AheadStep step) {
        if (step == dropAt) gate.pass();
    });
    keyfile::Contents ahead;
    ahead.password = kPassword;
    ahead.entries = {{"mail", "id1"}, {"bank", "id2"}};
    store.writeAhead(ahead);
    gate.waitUntilReached();
    QCOMPARE(folder.saves().size(), 1);
    store.dropWriteAhead();
    gate.open();
    QTRY_COMPARE(folder.saves(), QStringList());
    QCOMPARE(folder.bytes(), before);
}

VANDOREL_TEST_MAIN(StorageTest)
#include "tst_storage.moc"
