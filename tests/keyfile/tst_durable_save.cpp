// A finished save is on disk: the new file is synced before it is renamed over
// the old one, and the folder, which holds the rename, after it, all before the
// save reports success.
#include <QtTest>

#include "keyfile/prepared_save.h"
#include "support/test_main.h"
#include "sync_log.h"

class TestDurableSave : public QObject {
    Q_OBJECT
private slots:
    void syncsFileThenRenameThenFolder_data();
    void syncsFileThenRenameThenFolder();
    void folderNotSyncedIsNoFinishedSave_data();
    void folderNotSyncedIsNoFinishedSave();
};

void TestDurableSave::syncsFileThenRenameThenFolder_data() {
    QTest::addColumn<bool>("replaces");
    QTest::addColumn<bool>("ahead");
    QTest::newRow("first save") << false << false;
    QTest::newRow("over a key file") << true << false;
    QTest::newRow("first save, prepared ahead") << false << true;
    QTest::newRow("over a key file, prepared ahead") << true << true;
}

// A save prepared ahead has its new file on disk before the commit, which
// then only renames it and syncs the folder.
void TestDurableSave::syncsFileThenRenameThenFolder() {
    QFETCH(bool, replaces);
    QFETCH(bool, ahead);
    QTemporaryDir dir;
    // The folder as the system names it (no links), as /proc shows descriptors.
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString path = folder + "/List.dat";
    keyfile::Contents c;
    c.password = "pw";
    c.entries = {Entry{"銀行", "id-1"}};
    if (replaces) QVERIFY(keyfile::Write(path, c, keyfile::Keys{3, 4}).ok());
    sync_log::Take();

    std::vector<std::string> calls;
    if (ahead) {
        keyfile::PreparedSave save;
        QVERIFY(save.prepare(path, c, keyfile::Keys{5, 6}).ok());
        calls = sync_log::Take();
        QCOMPARE(calls.size(), size_t(1));
        QVERIFY(save.commit().ok());
    } else {
        QVERIFY(keyfile::Write(path, c, keyfile::Keys{5, 6}).ok());
    }
    for (const std::string& call : sync_log::Take()) calls.push_back(call);
    QCOMPARE(calls.size(), size_t(3));
    const QString synced = QString::fromStdString(calls[0]);
    QVERIFY2(synced.startsWith("fsync " + path + ".") && synced != "fsync " + path,
             qPrintable(synced));
    const QString temporary = synced.mid(6);
    QCOMPARE(QString::fromStdString(calls[1]), "rename " + temporary + " " + path);
    QCOMPARE(QString::fromStdString(calls[2]), "fsync " + folder);
}

void TestDurableSave::folderNotSyncedIsNoFinishedSave_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("finished");
    QTest::newRow("the disk failed") << EIO << false;
    // Such a file system keeps the rename as well as it can.
    QTest::newRow("a file system that syncs no folders") << EINVAL << true;
}

// The rename is not on disk until its folder is: a save whose folder could
// not be synced may come undone at a power cut, and is not reported done.
void TestDurableSave::folderNotSyncedIsNoFinishedSave() {
    QFETCH(int, error);
    QFETCH(bool, finished);
    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    keyfile::Contents c;
    c.password = "pw";
    c.entries = {Entry{"銀行", "id-1"}};
    sync_log::FailFolderSyncs(error);
    const auto passAgain = qScopeGuard([] { sync_log::FailFolderSyncs(0); });
    const keyfile::SaveResult saved = keyfile::Write(path, c, keyfile::Keys{5, 6});
    QCOMPARE(saved.ok(), finished);
    if (finished) return;
    QCOMPARE(saved.problem, keyfile::SaveProblem::WriteFailed);
    QCOMPARE(saved.failure.fault, platform::files::Fault::DiskError);
    QCOMPARE(saved.failure.subject, platform::files::Subject::Folder);
}

VANDOREL_TEST_MAIN(TestDurableSave)
#include "tst_durable_save.moc"
