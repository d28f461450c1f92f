// What saves cut short leave beside the key file, and what a later run removes:
// only the new files a save names, that no running save holds; nothing else.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QtTest>

#include "platform/os/save_file.h"
#include "support/test_main.h"

namespace {

// What a row puts at the path under test; removesOnlyUnheldSaves makes each one in its switch.
// Only a File may be removed, and the other four must stay even when their name fits.
enum class Kind { File, HeldFile, Folder, Link, OtherUsersFile };

// Stops the whole run on failure, since a QVERIFY in here would only return from this helper and
// let the test go on without its file.
void Spit(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

}   // namespace

// Lets QTest carry a Kind in a data column; the macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestLeftoverSaves : public QObject {
    Q_OBJECT
private slots:
    void removesOnlyUnheldSaves_data();
    void removesOnlyUnheldSaves();
    void besideTheFileALinkLeadsTo();
};

void TestLeftoverSaves::removesOnlyUnheldSaves_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("removed");
    // The whole name must fit: the key file's own name, ".saving-" and exactly six letters or
    // digits. "Ab12Cd" fits; "Ab12C", "Ab12Cde" and a further ".bak" do not.
    QTest::newRow("a save cut short") << "List.dat.saving-Ab12Cd" << Kind::File << true;
    QTest::newRow("a save under way") << "List.dat.saving-Ab12Cd" << Kind::HeldFile << false;
    QTest::newRow("five letters") << "List.dat.saving-Ab12C" << Kind::File << false;
    QTest::newRow("seven letters") << "List.dat.saving-Ab12Cde" << Kind::File << false;
    QTest::newRow("not a letter") << "List.dat.saving-Ab12C!" << Kind::File << false;
    QTest::newRow("a copy of the user's") << "List.dat.saving-Ab12Cd.bak" << Kind::File << false;
    QTest::newRow("six letters, no mark") << "List.dat.Ab12Cd" << Kind::File << false;
    QTest::newRow("another file's") << "Other.dat.saving-Ab12Cd" << Kind::File << false;
    QTest::newRow("a folder") << "List.dat.saving-Ab12Cd" << Kind::Folder << false;
    QTest::newRow("a link") << "List.dat.saving-Ab12Cd" << Kind::Link << false;
    QTest::newRow("another user's") << "List.dat.saving-Ab12Cd" << Kind::OtherUsersFile << false;
}

void TestLeftoverSaves::removesOnlyUnheldSaves() {
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    QFETCH(bool, removed);
    if (kind == Kind::OtherUsersFile && geteuid() != 0)
        QSKIP("only root can give a file to another user");
    QTemporaryDir dir;
    const QString keyFile = dir.filePath("List.dat");
    Spit(keyFile, "key file\r\n");
    const QString path = dir.filePath(name);
    // Made for every row, though only the Link row points to it: the last check then shows that
    // removal did not reach through the link.
    const QString elsewhere = dir.filePath("elsewhere");
    Spit(elsewhere, "another file\r\n");
    int held = -1;
    switch (kind) {
    case Kind::File: Spit(path, "part of a save"); break;
    case Kind::HeldFile:
        Spit(path, "part of a save");
        // A flock belongs to the open file, not to the process, so a lock tried through another
        // open of the same path is refused even within this process. The descriptor has to stay
        // open until RemoveLeftoverSaves has returned.
        held = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        break;
    case Kind::Folder: QVERIFY(QDir(dir.path()).mkdir(name)); break;
    case Kind::Link: QVERIFY(QFile::link(elsewhere, path)); break;
    case Kind::OtherUsersFile:
        Spit(path, "part of a save");
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        break;
    }

    QCOMPARE(platform::files::RemoveLeftoverSaves(keyFile), removed ? 1 : 0);
    if (held >= 0) ::close(held);
    // exists() follows a link, so isSymLink() is asked too: a link whose target had gone would
    // still count as left in place.
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    QVERIFY(QFileInfo::exists(keyFile));
    QVERIFY(QFileInfo::exists(elsewhere));
}

// List.dat a link to a key file elsewhere: the saves write beside that file,
// and what they left is removed there.
void TestLeftoverSaves::besideTheFileALinkLeadsTo() {
    QTemporaryDir program, data;
    const QString target = data.filePath("List.dat");
    Spit(target, "key file\r\n");
    const QString link = program.filePath("List.dat");
    QVERIFY(QFile::link(target, link));
    // The leftover lies only in the target's folder, so a count of 1 shows that the link was
    // followed before looking for leftovers.
    Spit(data.filePath("List.dat.saving-zz99ZZ"), "part of a save");
    QCOMPARE(platform::files::RemoveLeftoverSaves(link), 1);
    QCOMPARE(QDir(data.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"List.dat"});
}

VANDOREL_TEST_MAIN(TestLeftoverSaves)
#include "tst_leftover_saves.moc"
