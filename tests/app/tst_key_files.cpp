// The main window with key files out of the ordinary: the largest list the file
// can hold, a key file that is a link to another place, and one beside which
// saves cut short left their new files.
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "support/session.h"
#include "support/test_main.h"
#include "support/whole_file.h"

using session::Folder;

// Runs the program on key files prepared beforehand and checks the result in the window's
// controls, on disk or both. Each test writes its files first, because the login reads List.dat,
// then gets the main window from session::LoggedIn. The two tests that edit leave through the exit
// button, which saves, and only then read the file back with whole_file::Read.
class TestKeyFiles : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this after each test, passed or failed, so an answer still waiting for a dialog
    // cannot reach the next test.
    void cleanup() { modal::DiscardPending(); }
    void fullListOpensEditsAndSaves();
    void keyFileBehindALinkStaysALink();
    void startRemovesWhatCutSavesLeft();
};

void TestKeyFiles::fullListOpensEditsAndSaves() {
    Folder folder;
    QStringList pairs;
    // Item and ID carry the same index, so an entry paired with the wrong ID shows up later.
    for (int i = 0; i < 32767; ++i)
        pairs << QStringLiteral("項目%1").arg(i) << QStringLiteral("id!%1~").arg(i);
    folder.writeKeyFile(QStringLiteral("pw"), pairs);
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main main(run->mainWindow());
    QCOMPARE(main.itemList->model()->rowCount(), 32767);

    main.itemList->setSelectedRow(32766);   // the last entry
    QCOMPARE(main.idLabel->text(), QStringLiteral("id!32766~"));
    // Swaps the last two rows, and the selection goes with the moved entry: item 32766 is now at
    // row 32765.
    main.upButton->click();
    QCOMPARE(main.itemList->selectedRow(), 32765);
    main.itemList->setSelectedRow(0);
    main.deleteButton->click();   // delete the first
    // The selection stays at row 0, where item 1 has moved up.
    QCOMPARE(main.idLabel->text(), QStringLiteral("id!1~"));
    main.exitButton->click();
    QVERIFY(!main.window->isVisible());

    const keyfile::ReadResult r = whole_file::Read(folder.keyFile(), QStringLiteral("pw"));
    QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
    QCOMPARE(r.contents.entries.size(), 32766);
    // The deletion lowered each index by one: item 32766, moved up to row 32765, is now at 32764,
    // and item 32765 ends the list at 32765.
    QCOMPARE(r.contents.entries.first().item, QStringLiteral("項目1"));
    QCOMPARE(r.contents.entries.last().item, QStringLiteral("項目32765"));
    QCOMPARE(r.contents.entries.at(32764).id, QStringLiteral("id!32766~"));
}

void TestKeyFiles::keyFileBehindALinkStaysALink() {
    Folder folder;
    Folder elsewhere;
    elsewhere.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    QVERIFY(QFile::link(elsewhere.keyFile(), folder.keyFile()));
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main main(run->mainWindow());
    QCOMPARE(window_test::Items(run->entries()), QStringList{QStringLiteral("a")});
    main.itemList->setSelectedRow(0);
    main.deleteButton->click();
    main.exitButton->click();
    QVERIFY(!main.window->isVisible());
    // Replacing the path itself would turn the link into a plain file and leave the old entry at
    // its target, so both ends are checked.
    QVERIFY(QFileInfo(folder.keyFile()).isSymLink());
    const keyfile::ReadResult r = whole_file::Read(elsewhere.keyFile(), QStringLiteral("pw"));
    QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
    QVERIFY(r.contents.entries.isEmpty());
}

// A save killed before its rename leaves its new file: the next start removes
// it, and only it.
void TestKeyFiles::startRemovesWhatCutSavesLeft() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("銀行"), QStringLiteral("id")});
    // Both names are List.dat.saving- and six more characters; List.dat.bak below shares only the
    // List.dat part and has to survive.
    const QStringList left = {"List.dat.saving-k1LLed", "List.dat.saving-0Power"};
    for (const QString& name : left) {
        QFile file(folder.dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("*half a key fi");
    }
    QFile kept(folder.dir.filePath("List.dat.bak"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.close();
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    for (const QString& name : left)
        QVERIFY2(!QFileInfo::exists(folder.dir.filePath(name)), qPrintable(name));
    QVERIFY(QFileInfo::exists(kept.fileName()));
    QCOMPARE(run->entries().count(), 1);
}

VANDOREL_TEST_MAIN(TestKeyFiles)
#include "tst_key_files.moc"
