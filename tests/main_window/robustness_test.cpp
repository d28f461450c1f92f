// The main window with key files out of the ordinary: the largest list the file
// can hold, and a key file that is a link to another place.
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "platform/click_label.h"
#include "support/session.h"
#include "support/test_main.h"

using session::Folder;

// Runs load, edit and save on two unusual key files and reads the result back from disk. One holds
// 32767 entries, the largest qint16, so counts and row numbers are exercised at the top of their
// range. The other is reached through a symbolic link, which must survive the save while its
// target takes the new content.
class RobustnessTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { modal::DiscardPending(); }
    void fullListOpensEditsAndSaves();
    void keyFileBehindALinkStaysALink();
};

void RobustnessTest::fullListOpensEditsAndSaves() {
    Folder folder;
    QStringList pairs;
    for (int i = 0; i < 32767; ++i)
        pairs << QStringLiteral("項目%1").arg(i) << QStringLiteral("id!%1~").arg(i);
    folder.writeKeyFile(QStringLiteral("pw"), pairs);
    auto form1 = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(form1);
    QCOMPARE(form1->List1->count(), 32767);
    QCOMPARE(form1->J, qint16(32767));

    // Rows are set directly instead of clicked, as a click would need the row scrolled into view.
    form1->List1->setCurrentRow(32766);   // the last entry
    QCOMPARE(form1->Label1->text(), QStringLiteral("id!32766~"));
    form1->Command4->click();             // up
    QCOMPARE(form1->List1->currentRow(), 32765);
    form1->List1->setCurrentRow(0);
    form1->Command3->click();             // delete the first
    // The entry that moved into row 0 becomes the selected one, and its ID is shown.
    QCOMPARE(form1->Label1->text(), QStringLiteral("id!1~"));
    form1->Command7->click();
    QVERIFY(!form1->isVisible());

    const keyfile::ReadResult r = keyfile::Read(folder.keyFile(), QStringLiteral("pw"));
    QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
    QCOMPARE(r.contents.items.size(), 32766);
    QCOMPARE(r.contents.items.first(), QStringLiteral("項目1"));
    // Entry 32766 moved up past 32765, which is now last. Deleting the first row then shifted both
    // up by one, putting 32766 at index 32764.
    QCOMPARE(r.contents.items.last(), QStringLiteral("項目32765"));
    QCOMPARE(r.contents.ids.at(32764), QStringLiteral("id!32766~"));
}

void RobustnessTest::keyFileBehindALinkStaysALink() {
    Folder folder;
    Folder elsewhere;
    elsewhere.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    // No key file is written in folder first, because QFile::link fails if the link's name is
    // already taken.
    QVERIFY(QFile::link(elsewhere.keyFile(), folder.keyFile()));
    auto form1 = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(form1);
    QCOMPARE(session::Items(*form1), QStringList{QStringLiteral("a")});
    form1->List1->setCurrentRow(0);
    form1->Command3->click();
    form1->Command7->click();
    QVERIFY(!form1->isVisible());
    QVERIFY(QFileInfo(folder.keyFile()).isSymLink());
    // Read through the target's own path, so the emptied list must have been written there. A save
    // that simply replaced the link with a new file would leave "a" in it.
    const keyfile::ReadResult r = keyfile::Read(elsewhere.keyFile(), QStringLiteral("pw"));
    QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
    QVERIFY(r.contents.items.isEmpty());
}

VANDOREL_TEST_MAIN(RobustnessTest)
#include "robustness_test.moc"
