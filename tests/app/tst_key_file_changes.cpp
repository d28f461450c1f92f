// A save and a key file someone else wrote meanwhile: the user is asked before
// it is replaced, and either choice loses nothing they did not choose to lose.
#include <fcntl.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cerrno>

#include "keyfile/sync_log.h"
#include "resources/texts.h"
#include "support/entries.h"
#include "support/session.h"
#include "support/test_main.h"
#include "support/whole_file.h"

using session::Folder;

namespace {

const QString kPassword = QStringLiteral("pw");

// Answers the next message box with the button named `button`; its text into *text.
// The question is asked over the main window, which is on the screen for it
// (it leaves only once the file is being written): the text is recorded only
// then.
void Answer(const char* button, QString* text) {
    modal::OnNext([button, text](QWidget* box) {
        QWidget* over = box->parentWidget();
        *text = over && over->isVisible() ? modal::MessageText(box) : QStringLiteral("unseen");
        controls::Find<QPushButton>(box, button)->click();
    });
}

QStringList ItemsOnDisk(const Folder& folder) {
    const keyfile::ReadResult r = whole_file::Read(folder.keyFile(), kPassword);
    return r.outcome == keyfile::ReadOutcome::Read ? test_entries::Items(r.contents.entries)
                                                   : QStringList{QStringLiteral("unreadable")};
}

// Gives the key file back the times it had (as a copy with its times kept would).
void SetTimes(const Folder& folder, const struct stat& from) {
    const timespec times[2] = {from.st_atim, from.st_mtim};
    ::utimensat(AT_FDCWD, QFile::encodeName(folder.keyFile()).constData(), times, 0);
}

}   // namespace

class KeyFileChangesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { modal::DiscardPending(); }
    void changedKeyFileIsReplacedOnlyWhenChosen_data();
    void changedKeyFileIsReplacedOnlyWhenChosen();
    void nothingToLoseSavesWithoutAsking_data();
    void nothingToLoseSavesWithoutAsking();
    void writtenDuringLoginIsReadAgain();
    void ownFileLeftInPlaceIsNoChange();
};

void KeyFileChangesTest::changedKeyFileIsReplacedOnlyWhenChosen_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("rewritten by another program") << "rewritten" << text::KeyFileChangedOnDisk;
    // Same length and times: only the bytes tell.
    QTest::newRow("one byte other, size and time kept") << "byte" << text::KeyFileChangedOnDisk;
    QTest::newRow("made after a start without one") << "appeared" << text::KeyFileAppeared;
}

void KeyFileChangesTest::changedKeyFileIsReplacedOnlyWhenChosen() {
    QFETCH(QString, change);
    QFETCH(QString, message);
    Folder folder;
    if (change != QLatin1String("appeared"))
        folder.writeKeyFile(kPassword, {QStringLiteral("mail"), QStringLiteral("id1")});
    auto run = session::LoggedIn(folder, kPassword);
    QVERIFY(run);
    const controls::Main main(run->mainWindow());
    window_test::AddEntry(main, QStringLiteral("bank"),
                          QStringLiteral("id2"));   // this run's change
    const QStringList runItems = window_test::Items(run->entries());

    if (change == QLatin1String("byte")) {
        struct stat read {};
        QCOMPARE(::stat(QFile::encodeName(folder.keyFile()).constData(), &read), 0);
        QByteArray bytes = folder.bytes();
        const qsizetype at = bytes.indexOf("mail");
        QVERIFY(at > 0);
        bytes[at] = 'n';   // "nail"
        folder.writeBytes(bytes);
        SetTimes(folder, read);
    } else {
        folder.writeKeyFile(kPassword, {QStringLiteral("theirs"), QStringLiteral("id9")});
    }
    const QByteArray theirs = folder.bytes();
    const QString expected = message.arg(QDir::toNativeSeparators(folder.keyFile())) +
                             text::OverwriteQuestion;

    // Leave it: the other side stays on disk, this run's list in the window.
    QString asked;
    Answer("keepButton", &asked);
    main.exitButton->click();
    QCOMPARE(asked, expected);
    QVERIFY(main.window->isVisible());
    QCOMPARE(folder.bytes(), theirs);
    QCOMPARE(window_test::Items(run->entries()), runItems);

    // Asked again at the next 終了; overwriting writes this run's list.
    asked.clear();
    Answer("overwriteButton", &asked);
    main.saveAndExitAction->trigger();
    QCOMPARE(asked, expected);
    QVERIFY(!main.window->isVisible());
    QCOMPARE(ItemsOnDisk(folder), runItems);
}

void KeyFileChangesTest::nothingToLoseSavesWithoutAsking_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("untouched") << "none";
    QTest::newRow("same bytes written again") << "same";
    QTest::newRow("removed meanwhile") << "removed";
}

void KeyFileChangesTest::nothingToLoseSavesWithoutAsking() {
    QFETCH(QString, change);
    Folder folder;
    folder.writeKeyFile(kPassword, {QStringLiteral("mail"), QStringLiteral("id1")});
    auto run = session::LoggedIn(folder, kPassword);
    QVERIFY(run);
    const controls::Main main(run->mainWindow());
    window_test::AddEntry(main, QStringLiteral("bank"), QStringLiteral("id2"));
    if (change == QLatin1String("same")) {
        QTest::qWait(20);   // a newer time
        folder.writeBytes(folder.bytes());
    } else if (change == QLatin1String("removed")) {
        QVERIFY(QFile::remove(folder.keyFile()));
    }
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    main.exitButton->click();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QVERIFY(!main.window->isVisible());
    QCOMPARE(ItemsOnDisk(folder), (QStringList{QStringLiteral("mail"), QStringLiteral("bank")}));
}

// The key file is read while the login dialog waits; one written meanwhile is
// read again after Enter, and that is what the save then replaces unasked.
void KeyFileChangesTest::writtenDuringLoginIsReadAgain() {
    Folder folder;
    folder.writeKeyFile(kPassword, {QStringLiteral("mail"), QStringLiteral("id1")});
    Session run(folder.executable());
    modal::OnNext([&folder](QWidget* dialog) {
        QTest::qWait(50);   // the first read has long ended
        folder.writeKeyFile(kPassword, {QStringLiteral("mail"), QStringLiteral("id1"),
                                        QStringLiteral("bank"), QStringLiteral("id2")});
        session::TypePasswordAndEnter(dialog, kPassword);
    });
    QCOMPARE(run.startUp(), Session::Outcome::Opened);
    QCOMPARE(window_test::Items(run.entries()), (QStringList{"mail", "bank"}));
    const controls::Main main(run.mainWindow());
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    main.exitButton->click();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QCOMPARE(ItemsOnDisk(folder), (QStringList{"mail", "bank"}));
}

// A save whose new file took the key file's place, but whose folder could not
// be put on disk, fails and leaves the window open. The file there is then
// this run's own: the next 終了 saves without asking about a change.
void KeyFileChangesTest::ownFileLeftInPlaceIsNoChange() {
    Folder folder;
    folder.writeKeyFile(kPassword, {QStringLiteral("mail"), QStringLiteral("id1")});
    auto run = session::LoggedIn(folder, kPassword);
    QVERIFY(run);
    const controls::Main main(run->mainWindow());
    window_test::AddEntry(main, QStringLiteral("bank"), QStringLiteral("id2"));
    const QStringList runItems = window_test::Items(run->entries());

    QStringList failed;
    modal::AcceptMessageBox(&failed);
    sync_log::FailFolderSyncs(EIO);
    main.exitButton->click();
    sync_log::FailFolderSyncs(0);
    QCOMPARE(failed.size(), 1);
    QVERIFY(main.window->isVisible());
    QCOMPARE(ItemsOnDisk(folder), runItems);   // in place, though maybe not for good

    QStringList messages;
    modal::AcceptMessageBox(&messages);
    main.exitButton->click();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QVERIFY(!main.window->isVisible());
    QCOMPARE(ItemsOnDisk(folder), runItems);
}

VANDOREL_TEST_MAIN(KeyFileChangesTest)
#include "tst_key_file_changes.moc"
