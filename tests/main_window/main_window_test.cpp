// The main window: selection and ID display, copy, the exits, the password change,
// a save that fails, the about box and the always-on-top option.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

#include "dialogs/form3.h"
#include "platform/click_label.h"
#include "platform/form_window.h"
#include "platform/topmost.h"
#include "resources/texts.h"
#include "support/session.h"
#include "support/test_main.h"

using session::Folder;

namespace {

// Drives a logged-in Form1 through clicks, menu actions and key presses, then judges the outcome
// on the window and, where saving matters, by reading the key file back. A test writes its key
// file into a Folder, logs in, acts, and leaves through one of the exits in Leave. Dialogs and
// message boxes run inside the call that opens them, so the code that answers them is queued
// through modal before that call. The shared kEntries is a flat list of pairs, name at the even
// index and ID at the odd one: entry 2 is kEntries[4] with kEntries[5].
const QStringList kEntries = {QStringLiteral("銀行"), QStringLiteral("Bank#01"),
                              QStringLiteral("メール"), QStringLiteral("me@example.jp"),
                              QStringLiteral("社内 VPN"), QStringLiteral("x~y!z")};

// The item's rectangle is in viewport coordinates, so the click goes to the viewport and not to
// the list itself. The row must exist and be scrolled into view.
void ClickRow(QListWidget* list, int row) {
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Command7 and IDEnd are expected to save on the way out, IDEnd2 and CloseBox to leave the file
// alone.
enum class Exit { Command7, IDEnd, IDEnd2, CloseBox };

// The window object outlives the exit, so callers can still inspect it afterwards. Whether it was
// hidden is for the caller to check, because a failed save keeps it open.
void Leave(Form1& form1, Exit how) {
    switch (how) {
    case Exit::Command7: form1.Command7->click(); break;
    case Exit::IDEnd: form1.IDEnd->trigger(); break;
    case Exit::IDEnd2: form1.IDEnd2->trigger(); break;
    case Exit::CloseBox: form1.close(); break;
    }
}

}  // namespace

// Lets the test tables carry Exit values in a column. It specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Exit)

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and each data row. A failed check returns early and may leave
    // an answer queued, which would otherwise meet the next test's dialog.
    void cleanup() { modal::DiscardPending(); }
    void selectingShowsIdAndCopyPutsItOnClipboard();
    void exitPaths_data();
    void exitPaths();
    void passwordChangeReachesFileOnlyWhenSaved_data();
    void passwordChangeReachesFileOnlyWhenSaved();
    void failedSaveKeepsWindowAndEntries_data();
    void failedSaveKeepsWindowAndEntries();
    void aboutBoxCentredAndGivesFocusBack();
    void alwaysOnTopFollowsMenuAndIsSaved();
    void storedAlwaysOnTopFlagAtStartUp_data();
    void storedAlwaysOnTopFlagAtStartUp();
};

void MainWindowTest::selectingShowsIdAndCopyPutsItOnClipboard() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    auto form1 = session::LoggedIn(folder, QStringLiteral("pw"));
    // QVERIFY returns from the test on failure, so a login that gave no window ends here instead
    // of in a null dereference below.
    QVERIFY(form1);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text goes in first, so that the empty clipboard expected further down proves the
    // copy button overwrote it.
    clipboard->setText(QStringLiteral("before"));

    // Nothing selected yet: the list's focus alone shows nothing, copy gives "".
    QCOMPARE(form1->focusWidget(), static_cast<QWidget*>(form1->List1));
    QVERIFY(form1->List1->selectedItems().isEmpty());
    QVERIFY(form1->Label1->text().isEmpty());
    form1->Command6->click();
    QCOMPARE(clipboard->text(), QString());

    ClickRow(form1->List1, 1);
    QCOMPARE(form1->J, qint16(1));
    QCOMPARE(form1->Label1->text(), QStringLiteral("me@example.jp"));
    // Clicking the ID label is a second way to copy, beside Command6.
    QTest::mouseClick(form1->Label1, Qt::LeftButton);
    QCOMPARE(clipboard->text(), QStringLiteral("me@example.jp"));
    // This MIME entry asks clipboard managers that honour it, such as KDE's, to keep the copied
    // text out of their history.
    QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")),
             QByteArray("secret"));

    ClickRow(form1->List1, 2);
    QTest::keyClick(form1->List1, Qt::Key_Up);   // keyboard selection shows it too
    QCOMPARE(form1->Label1->text(), QStringLiteral("me@example.jp"));
    ClickRow(form1->List1, 2);
    form1->Command6->click();
    QCOMPARE(clipboard->text(), QStringLiteral("x~y!z"));
}

void MainWindowTest::exitPaths_data() {
    QTest::addColumn<Exit>("how");
    QTest::addColumn<bool>("saves");
    QTest::newRow("終了 button") << Exit::Command7 << true;
    QTest::newRow("終了(&X)") << Exit::IDEnd << true;
    QTest::newRow("保存しないで終了(&Y)") << Exit::IDEnd2 << false;
    QTest::newRow("close box") << Exit::CloseBox << false;
}

void MainWindowTest::exitPaths() {
    QFETCH(Exit, how);
    QFETCH(bool, saves);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    // The exits that do not save must leave the file identical byte for byte, not merely equal in
    // content.
    const QByteArray before = folder.bytes();
    auto form1 = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(form1);
    ClickRow(form1->List1, 2);
    form1->Command4->click();   // a change of the run: 社内 VPN moves up
    form1->move(210, 165);
    Leave(*form1, how);
    QVERIFY(!form1->isVisible());
    if (!saves) {
        QCOMPARE(folder.bytes(), before);
        return;
    }
    const keyfile::ReadResult r = keyfile::Read(folder.keyFile(), QStringLiteral("pw"));
    QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
    // Row 2 moved up one place, so entries 0, 1, 2 are now 0, 2, 1. The IDs must have moved along
    // with their names.
    QCOMPARE(r.contents.items, QStringList({kEntries[0], kEntries[4], kEntries[2]}));
    QCOMPARE(r.contents.ids, QStringList({kEntries[1], kEntries[5], kEntries[3]}));
    // The file holds the position in units of 15 to the pixel: 210 becomes 3150 and 165 becomes
    // 2475. Both come from the move made after login, so the position is taken at exit.
    QCOMPARE(r.contents.mainLeft, qint16(210 * 15));
    QCOMPARE(r.contents.mainTop, qint16(165 * 15));
    QCOMPARE(r.contents.x, qint16(3000));
    QCOMPARE(r.contents.y, qint16(2400));
}

void MainWindowTest::passwordChangeReachesFileOnlyWhenSaved_data() {
    QTest::addColumn<QString>("answer");   // "new", "cancel", "close"
    QTest::addColumn<Exit>("how");
    QTest::addColumn<QString>("acceptedNext");
    QTest::newRow("new, saved") << "new" << Exit::Command7 << "Changed2";
    QTest::newRow("new, not saved") << "new" << Exit::IDEnd2 << "Old1";
    QTest::newRow("new, close box") << "new" << Exit::CloseBox << "Old1";
    QTest::newRow("cancelled, saved") << "cancel" << Exit::IDEnd << "Old1";
    QTest::newRow("close box, saved") << "close" << Exit::Command7 << "Old1";
}

void MainWindowTest::passwordChangeReachesFileOnlyWhenSaved() {
    QFETCH(QString, answer);
    QFETCH(Exit, how);
    QFETCH(QString, acceptedNext);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("Old1"), kEntries);
    auto form1 = session::LoggedIn(folder, QStringLiteral("Old1"));
    QVERIFY(form1);
    QStringList texts;
    QString field;
    // Has to be queued before the trigger, which returns only once the dialog is closed. The
    // captures by reference are therefore filled in by the time the checks below read them.
    modal::OnNext([&](QWidget* w) {
        const auto labels = w->findChildren<QLabel*>();
        texts << w->windowTitle() << labels[0]->text() << labels[1]->text();
        auto* edit = w->findChild<QLineEdit*>();
        field = edit->text();
        if (answer == QLatin1String("new")) session::TypePasswordAndEnter(w, QStringLiteral("Changed2"));
        else if (answer == QLatin1String("cancel")) QTest::keyClick(edit, Qt::Key_Escape);
        else w->close();
    });
    form1->IDPchange->trigger();
    QCOMPARE(texts, QStringList({text::ChangeCaption, text::ChangeLabel, text::ChangePrompt}));
    QVERIFY(field.isEmpty());
    // An accepted change takes effect in memory at once, whichever exit follows. The file is
    // checked separately after leaving.
    QCOMPARE(form1->PASS, answer == QLatin1String("new") ? QStringLiteral("Changed2") : QStringLiteral("Old1"));
    Leave(*form1, how);
    // The window is destroyed before the file is read, so a write made during destruction would
    // show up too.
    form1.reset();

    // Both passwords are tried: the one that should have lost must be refused, and the other must
    // open the file with its three entries. For "new, not saved" that means Changed2 is refused
    // and Old1 accepted.
    const QString other = acceptedNext == QLatin1String("Old1") ? QStringLiteral("Changed2")
                                                                : QStringLiteral("Old1");
    QCOMPARE(keyfile::Read(folder.keyFile(), other).outcome, keyfile::ReadOutcome::WrongPassword);
    const keyfile::ReadResult r = keyfile::Read(folder.keyFile(), acceptedNext);
    QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
    QCOMPARE(r.contents.items.size(), 3);
}

void MainWindowTest::failedSaveKeepsWindowAndEntries_data() {
    QTest::addColumn<QString>("cause");
    QTest::newRow("folder removed") << "gone";
    QTest::newRow("disk full (file size limit)") << "full";
    QTest::newRow("List.dat is a folder") << "folder";
}

void MainWindowTest::failedSaveKeepsWindowAndEntries() {
    QFETCH(QString, cause);
    Folder folder;
    if (cause == QLatin1String("folder")) QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("List.dat")));
    else folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    const QByteArray before = folder.bytes();
    auto form1 = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(form1);
    // Deleting row 0 leaves entries 1 and 2, whose names sit at indexes 2 and 4 and whose IDs at 3
    // and 5. In the folder case nothing was loaded, so the lists stay empty.
    const QStringList itemsLeft = cause == QLatin1String("folder")
                                      ? QStringList()
                                      : QStringList({kEntries[2], kEntries[4]});
    const QStringList idsLeft = cause == QLatin1String("folder")
                                    ? QStringList()
                                    : QStringList({kEntries[3], kEntries[5]});
    if (cause == QLatin1String("folder")) {
        QCOMPARE(form1->K, qint16(1));   // a folder is no key file
    } else {
        ClickRow(form1->List1, 0);
        form1->Command3->click();   // a change of the run that must not be lost
    }
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    struct rlimit old {};
    if (cause == QLatin1String("gone")) {
        // The folder goes only after login and the edit, so loading works and the save alone
        // fails.
        QVERIFY(folder.dir.remove());
    } else if (cause == QLatin1String("full")) {
        getrlimit(RLIMIT_FSIZE, &old);
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again without special rights.
        struct rlimit small = old;
        small.rlim_cur = 40;   // the new file is larger: the disk is "full" halfway
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the program can report.
        signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    form1->Command7->click();
    // Restored straight after the save and before any check, since a failing check returns and
    // would leave the 40-byte limit in force for the tests that follow.
    if (cause == QLatin1String("full")) setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("Key Fileを保存できませんでした")), qPrintable(messages[0]));
    QVERIFY(form1->isVisible());
    QCOMPARE(session::Items(*form1), itemsLeft);
    QCOMPARE(session::Ids(*form1), idsLeft);
    if (cause != QLatin1String("gone")) QCOMPARE(folder.bytes(), before);   // the old file whole
    // The user can still leave without saving.
    form1->IDEnd2->trigger();
    QVERIFY(!form1->isVisible());
}

void MainWindowTest::aboutBoxCentredAndGivesFocusBack() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    auto form1 = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(form1);
    ClickRow(form1->List1, 1);
    const QRect screen = form1->screen()->geometry();
    QStringList texts;
    // Opened twice to show that neither the move nor the closing of the first box affects the
    // second.
    for (int opening = 0; opening < 2; ++opening) {
        QPoint centreOffset;
        // Starts as true so that the check below fails if the handler never ran.
        bool escClosed = true;
        QString focused;
        modal::OnNext([&](QWidget* w) {
            const QRect outer = w->frameGeometry();
            centreOffset = outer.center() - screen.center();
            auto* button = qobject_cast<QPushButton*>(w->focusWidget());
            focused = button ? button->text() : QString();
            for (auto* l : w->findChildren<QLabel*>())
                if (!l->text().isEmpty()) texts << l->text();
            QTest::keyClick(w, Qt::Key_Escape);
            escClosed = !w->isVisible();
            w->move(5, 5);   // the user moves it; the next opening is centred again
            // Escape must have left the box open, so Return on the button is what closes it and
            // lets the trigger return.
            QTest::keyClick(w->findChild<QPushButton*>(), Qt::Key_Return);
        });
        form1->IDVersion->trigger();
        // One pixel of slack, because QRect::center rounds to whole pixels when a side is even.
        QVERIFY(qAbs(centreOffset.x()) <= 1 && qAbs(centreOffset.y()) <= 1);
        QVERIFY(!escClosed);
        QCOMPARE(focused, text::Ok);
        QVERIFY(!form1->form3().window);
    }
    // The labels of both openings are collected in turn, so the first three belong to the first
    // one.
    QCOMPARE(texts.mid(0, 3), QStringList({text::AppTitle, text::Version, text::Credits}));
    QCOMPARE(form1->J, qint16(1));
    QCOMPARE(form1->Label1->text(), QStringLiteral("me@example.jp"));
    QCOMPARE(form1->List1->selectedItems().size(), 1);
}

void MainWindowTest::alwaysOnTopFollowsMenuAndIsSaved() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    auto form1 = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(form1);
    QVERIFY(!form1->IDMove->isChecked());
    QCOMPARE(form1->N, qint16(0));
    const QPoint at = form1->pos();
    form1->IDMove->trigger();
    QVERIFY(form1->IDMove->isChecked());
    QCOMPARE(form1->N, qint16(1));
    QVERIFY(platform::IsTopmost(form1.get()));
    QCOMPARE(form1->pos(), at);

    bool aboutTopmost = false;
    modal::OnNext([&](QWidget* w) {
        aboutTopmost = platform::IsTopmost(w);
        static_cast<QDialog*>(w)->accept();
    });
    form1->IDVersion->trigger();
    QVERIFY(aboutTopmost);
    QCOMPARE(form1->T, qint16(3));

    form1->Command7->click();   // saved with the user's setting, then turned off on the way out
    QCOMPARE(form1->N, qint16(0));
    QVERIFY(!platform::IsTopmost(form1.get()));
    // The file holds 1 although the window is already at 0, so the save has to come before the
    // switch-off. The other order would lose the user's setting.
    QCOMPARE(keyfile::Read(folder.keyFile(), QStringLiteral("pw")).contents.n, qint16(1));
}

void MainWindowTest::storedAlwaysOnTopFlagAtStartUp_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    // Only 1 turns the option on. As the saved line is checked to be 0 at the end, a stored 2 is
    // also replaced by 0 on saving.
    QTest::newRow("2 reads as off") << 2 << false;
}

void MainWindowTest::storedAlwaysOnTopFlagAtStartUp() {
    QFETCH(int, stored);
    QFETCH(bool, on);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries, qint16(stored));
    auto form1 = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(form1);
    QCOMPARE(form1->IDMove->isChecked(), on);
    QCOMPARE(form1->N, qint16(on ? 1 : 0));
    QCOMPARE(platform::IsTopmost(form1.get()), on);
    // Toggled twice through the menu, the state is back where it started.
    form1->IDMove->trigger();
    form1->IDMove->trigger();
    QCOMPARE(form1->N, qint16(on ? 1 : 0));
    QCOMPARE(form1->IDMove->isChecked(), on);
    // On then off, then saved: the flag line is 0.
    if (on) form1->IDMove->trigger();
    form1->IDEnd->trigger();
    QCOMPARE(keyfile::Read(folder.keyFile(), QStringLiteral("pw")).contents.n, qint16(0));
}

VANDOREL_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
