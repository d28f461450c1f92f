// The main window: selection and ID display, copy, the exits, the password change,
// a save that fails, the about box and the always-on-top option.
#include <sys/resource.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <csignal>

#include "keyfile/reader.h"
#include "resources/texts.h"
#include "support/entries.h"
#include "support/session.h"
#include "support/test_main.h"
#include "support/whole_file.h"
#include "widgets/look.h"

using session::Folder;

namespace {

// Drives the main window through its own buttons, menu actions and mouse events, then compares
// what it shows, what the run holds in memory and what the key file contains. A test usually
// writes a key file, logs in with session::LoggedIn, acts, and leaves by one of the exits before
// reading the file back. Answers to dialogs are registered before the action that opens the
// dialog, since that action returns only once the dialog is closed. This shared list alternates
// item and ID: row n has its item at index 2n and its ID at 2n + 1.
const QStringList kEntries = {QStringLiteral("銀行"),     QStringLiteral("Bank#01"),
                              QStringLiteral("メール"),   QStringLiteral("me@example.jp"),
                              QStringLiteral("社内 VPN"), QStringLiteral("x~y!z")};

using controls::ClickRow;

// The ways out of the window: the first two save the key file, the last two leave it as it was.
enum class Exit { ExitButton, SaveAndExitAction, ExitWithoutSavingAction, CloseBox };

// Uses the same control a user would, so the exit's own handling runs in full. The window may
// still be open afterwards if a save was refused.
void Leave(const controls::Main& m, Exit how) {
    switch (how) {
    case Exit::ExitButton: m.exitButton->click(); break;
    case Exit::SaveAndExitAction: m.saveAndExitAction->trigger(); break;
    case Exit::ExitWithoutSavingAction: m.exitWithoutSavingAction->trigger(); break;
    case Exit::CloseBox: m.window->close(); break;
    }
}

// A key file whose always-on-top line holds `flag`, which only a hand edit makes.
void WriteWithFlag(const Folder& folder, const QStringList& entries, int flag) {
    // Starts from a complete key file so that only the one line differs from what a save would
    // write.
    folder.writeKeyFile(QStringLiteral("pw"), entries);
    QList<QByteArray> lines = folder.bytes().split('\n');
    // Lines end in CR LF. Splitting at LF leaves the CR on each piece, so the new sixth line needs
    // its own: flag 2 becomes "2" and CR, and the join adds the LF.
    lines[5] = QByteArray::number(flag) + '\r';
    folder.writeBytes(lines.join('\n'));
}

}   // namespace

// Lets the QTest columns and QFETCH carry an Exit. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Exit)

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row too, so a row that fails before its dialog opens leaves no answer
    // behind for the next row.
    void cleanup() { modal::DiscardPending(); }
    void selectingShowsIdAndCopyPutsItOnClipboard();
    void exitPaths_data();
    void exitPaths();
    void passwordChangeReachesFileOnlyWhenSaved_data();
    void passwordChangeReachesFileOnlyWhenSaved();
    void failedSaveKeepsWindowAndEntries_data();
    void failedSaveKeepsWindowAndEntries();
    void unstorableIdRefusesSaveAndKeepsWindow_data();
    void unstorableIdRefusesSaveAndKeepsWindow();
    void idLabelShowsIdAsPlainText_data();
    void idLabelShowsIdAsPlainText();
    void aboutBoxCentredAndGivesFocusBack();
    void alwaysOnTopFollowsMenuAndIsSaved();
    void aboutBoxTopmostOnlyWithOption_data();
    void aboutBoxTopmostOnlyWithOption();
    void storedAlwaysOnTopFlagAtStartUp_data();
    void storedAlwaysOnTopFlagAtStartUp();
    void rowsShareOneHeight_data();
    void rowsShareOneHeight();
    void editingSequenceIsSavedInOrder();
    void exitButtonLetGoElsewhereWritesNothing_data();
    void exitButtonLetGoElsewhereWritesNothing();
    void editsWhileExitButtonHeldAreSaved();
};

void TestMainWindow::selectingShowsIdAndCopyPutsItOnClipboard() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text first: the empty clipboard below then proves that copying with no selection
    // replaced it, and did not simply do nothing.
    clipboard->setText(QStringLiteral("before"));

    // Nothing selected yet: the list's focus alone shows nothing, copy gives "".
    QCOMPARE(m.window->focusWidget(), static_cast<QWidget*>(m.itemList));
    // Having the focus is not having a selection: -1 means no row, though the list already takes
    // the keys.
    QVERIFY(m.itemList->selectedRow() == -1);
    QVERIFY(m.idLabel->text().isEmpty());
    m.copyButton->click();
    QCOMPARE(clipboard->text(), QString());

    ClickRow(m.itemList, 1);
    QCOMPARE(m.idLabel->text(), QStringLiteral("me@example.jp"));
    // The ID label works as a copy button too, with the same result as the button used further
    // down.
    QTest::mouseClick(m.idLabel, Qt::LeftButton);
    QCOMPARE(clipboard->text(), QStringLiteral("me@example.jp"));
    // KDE's clipboard manager reads this hint and keeps content marked "secret" out of its
    // history, so the ID must be copied with it.
    QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")),
             QByteArray("secret"));

    // Starts one row lower so that the Up key has to change the label: from row 2 and "x~y!z" to
    // row 1.
    ClickRow(m.itemList, 2);
    QTest::keyClick(m.itemList, Qt::Key_Up);   // keyboard selection shows it too
    QCOMPARE(m.idLabel->text(), QStringLiteral("me@example.jp"));
    ClickRow(m.itemList, 2);
    m.copyButton->click();
    QCOMPARE(clipboard->text(), QStringLiteral("x~y!z"));
}

void TestMainWindow::exitPaths_data() {
    QTest::addColumn<Exit>("how");
    QTest::addColumn<bool>("saves");
    QTest::newRow("終了 button") << Exit::ExitButton << true;
    QTest::newRow("終了(&X)") << Exit::SaveAndExitAction << true;
    QTest::newRow("保存しないで終了(&Y)") << Exit::ExitWithoutSavingAction << false;
    QTest::newRow("close box") << Exit::CloseBox << false;
}

// Makes one change to the list and one to the window's position, leaves by the given exit, and
// expects both in the file or neither.
void TestMainWindow::exitPaths() {
    QFETCH(Exit, how);
    QFETCH(bool, saves);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    // Taken before the login, so that any write during the run would show as a difference.
    const QByteArray before = folder.bytes();
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    ClickRow(m.itemList, 2);
    m.upButton->click();   // a change of the run: 社内 VPN moves up
    m.window->move(210, 165);
    Leave(m, how);
    QVERIFY(!m.window->isVisible());
    if (!saves) {
        // Comparing the bytes covers the window position as well as the entries.
        QCOMPARE(folder.bytes(), before);
        return;
    }
    const keyfile::ReadResult r = whole_file::Read(folder.keyFile(), QStringLiteral("pw"));
    QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
    // Row 2 went up to row 1, so the order is first, third, second. The IDs are checked
    // separately, because an ID left behind at its old row would not show in the items.
    QCOMPARE(test_entries::Items(r.contents.entries),
             QStringList({kEntries[0], kEntries[4], kEntries[2]}));
    QCOMPARE(test_entries::Ids(r.contents.entries),
             QStringList({kEntries[1], kEntries[5], kEntries[3]}));
    // The file holds pixels times 15 in a 16-bit number: 210 becomes 3150 and 165 becomes 2475.
    // The largest whole pixel value that fits is 2184, giving 32760.
    QCOMPARE(r.contents.settings.mainLeft, qint16(210 * 15));
    QCOMPARE(r.contents.settings.mainTop, qint16(165 * 15));
    // This run never opens the entry dialog, so its position has to come through the save with the
    // values it had.
    QCOMPARE(r.contents.settings.entryLeft, qint16(3000));
    QCOMPARE(r.contents.settings.entryTop, qint16(2400));
}

void TestMainWindow::passwordChangeReachesFileOnlyWhenSaved_data() {
    QTest::addColumn<QString>("answer");   // "new", "cancel", "close"
    QTest::addColumn<Exit>("how");
    // The password that must open the file afterwards; the other one of the pair must then be
    // refused.
    QTest::addColumn<QString>("acceptedNext");
    QTest::newRow("new, saved") << "new" << Exit::ExitButton << "Changed2";
    QTest::newRow("new, not saved") << "new" << Exit::ExitWithoutSavingAction << "Old1";
    QTest::newRow("new, close box") << "new" << Exit::CloseBox << "Old1";
    QTest::newRow("cancelled, saved") << "cancel" << Exit::SaveAndExitAction << "Old1";
    QTest::newRow("close box, saved") << "close" << Exit::ExitButton << "Old1";
}

// Changes or abandons the password in the dialog, leaves by the given exit, and tries both
// passwords on the file. Only a new password followed by a saving exit may change which one opens
// it.
void TestMainWindow::passwordChangeReachesFileOnlyWhenSaved() {
    QFETCH(QString, answer);
    QFETCH(Exit, how);
    QFETCH(QString, acceptedNext);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("Old1"), kEntries);
    auto run = session::LoggedIn(folder, QStringLiteral("Old1"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    QStringList texts;
    QString field;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString shown;
    // Only records what it sees. The comparisons come after the dialog has closed, because a
    // failed QCOMPARE in here would return from the lambda alone and leave the dialog open.
    modal::OnNext([&](QWidget* w) {
        const controls::Login login(w);
        texts << w->windowTitle() << login.welcomeLabel->text() << login.promptLabel->text();
        auto* edit = login.passwordEdit;
        field = edit->text();
        echo = edit->echoMode();
        const bool changing = answer == QLatin1String("new");
        // Text is typed in the abandoned cases too, so they show that it is dropped and not merely
        // that an empty field changes nothing.
        QTest::keyClicks(edit, changing ? QStringLiteral("Changed2") : QStringLiteral("typed"));
        shown = edit->displayText();
        if (changing) QTest::keyClick(edit, Qt::Key_Return);
        else if (answer == QLatin1String("cancel")) QTest::keyClick(edit, Qt::Key_Escape);
        else w->close();
    });
    m.changePasswordAction->trigger();
    QCOMPARE(texts, QStringList({text::ChangeCaption, text::ChangeLabel, text::ChangePrompt}));
    QVERIFY(field.isEmpty());
    QCOMPARE(echo, QLineEdit::Password);   // the new password shows as "*" too
    // One star for each character: 8 for "Changed2", 5 for "typed".
    QCOMPARE(shown, QString(answer == QLatin1String("new") ? 8 : 5, QLatin1Char('*')));
    Leave(m, how);
    // Ends the session first, so the file is read in the state the whole run leaves behind.
    run.reset();

    const QString other = acceptedNext == QLatin1String("Old1") ? QStringLiteral("Changed2")
                                                                : QStringLiteral("Old1");
    // Opening with the right password is not enough: the file must also turn down the one that
    // does not apply.
    QCOMPARE(whole_file::Read(folder.keyFile(), other).outcome,
             keyfile::ReadOutcome::WrongPassword);
    const keyfile::ReadResult r = whole_file::Read(folder.keyFile(), acceptedNext);
    QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
    QCOMPARE(r.contents.entries.size(), 3);
}

void TestMainWindow::failedSaveKeepsWindowAndEntries_data() {
    QTest::addColumn<QString>("cause");
    QTest::newRow("folder removed") << "gone";
    QTest::newRow("disk full (file size limit)") << "full";
    QTest::newRow("List.dat is a folder") << "folder";
}

// Brings about one cause of failure, tries to save, and checks that one message appears while the
// window, the run's entries and any old file stay as they were.
void TestMainWindow::failedSaveKeepsWindowAndEntries() {
    QFETCH(QString, cause);
    Folder folder;
    if (cause == QLatin1String("folder"))
        QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("List.dat")));
    else folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    const QByteArray before = folder.bytes();
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    // The entries expected after the failed save: rows 1 and 2, since row 0 is deleted below. With
    // a folder in the file's place the run starts empty and has nothing to delete.
    const QStringList itemsLeft = cause == QLatin1String("folder")
                                      ? QStringList()
                                      : QStringList({kEntries[2], kEntries[4]});
    const QStringList idsLeft = cause == QLatin1String("folder")
                                    ? QStringList()
                                    : QStringList({kEntries[3], kEntries[5]});
    if (cause == QLatin1String("folder")) {
        QCOMPARE(run->entries().count(), 0);   // a folder is no key file
    } else {
        ClickRow(m.itemList, 0);
        m.deleteButton->click();   // a change of the run that must not be lost
    }
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    struct rlimit old {};
    if (cause == QLatin1String("gone")) {
        // Only now, after the login: the start needs the folder and the key file in it.
        QVERIFY(folder.dir.remove());
    } else if (cause == QLatin1String("full")) {
        getrlimit(RLIMIT_FSIZE, &old);
        struct rlimit small = old;
        // Lowers the soft limit alone. The hard limit stays, so the process is allowed to raise
        // the soft one again afterwards.
        small.rlim_cur = 40;   // the new file is larger: the disk is "full" halfway
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error the save can report.
        signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    m.exitButton->click();
    // The limit holds for the whole process, including a test log written to a file, so it is
    // lifted before the first check that could print or return.
    if (cause == QLatin1String("full")) setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(messages.size(), 1);
    // Only the opening words are compared, as the rest depends on the cause.
    QVERIFY2(messages[0].startsWith(QStringLiteral("Key Fileを保存できませんでした")),
             qPrintable(messages[0]));
    QVERIFY(m.window->isVisible());
    QCOMPARE(window_test::Items(run->entries()), itemsLeft);
    QCOMPARE(window_test::Ids(run->entries()), idsLeft);
    if (cause != QLatin1String("gone")) QCOMPARE(folder.bytes(), before);   // the old file whole
    // The user can still leave without saving.
    m.exitWithoutSavingAction->trigger();
    QVERIFY(!m.window->isVisible());
}

void TestMainWindow::unstorableIdRefusesSaveAndKeepsWindow_data() {
    QTest::addColumn<Exit>("how");
    QTest::newRow("終了 button") << Exit::ExitButton;
    QTest::newRow("終了(&X)") << Exit::SaveAndExitAction;
}

// The older layout keeps IDs in plain text, so it can hold one the current layout
// cannot store (a blank). Saving names that entry and does not proceed.
void TestMainWindow::unstorableIdRefusesSaveAndKeepsWindow() {
    QFETCH(Exit, how);
    Folder folder;
    // Written byte by byte: five lines of numbers, then item and ID in turn. The blank in "ab cd"
    // makes the second entry the one that cannot be saved.
    folder.writeBytes(
        "1500\r\n1200\r\n3000\r\n2400\r\n0\r\n"
        "bank\r\nBank#01\r\nvpn\r\nab cd\r\nmail\r\nme@example.jp\r\n");
    const QByteArray before = folder.bytes();
    // Nothing in these bytes could be matched with a password, so an arbitrary one opens the file.
    auto run = session::LoggedIn(folder, QStringLiteral("any"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    const QStringList items{QStringLiteral("bank"), QStringLiteral("vpn"), QStringLiteral("mail")};
    const QStringList ids{QStringLiteral("Bank#01"), QStringLiteral("ab cd"),
                          QStringLiteral("me@example.jp")};
    QCOMPARE(window_test::Items(run->entries()), items);
    QStringList messages;
    modal::AcceptMessageBox(&messages);
    Leave(m, how);
    // The message names the entry by its item, "vpn", and does not show the ID itself.
    QCOMPARE(messages, QStringList{text::SaveBadId.arg(QStringLiteral("vpn"))});
    QVERIFY(m.window->isVisible());
    QCOMPARE(window_test::Items(run->entries()), items);
    QCOMPARE(window_test::Ids(run->entries()), ids);
    // The refusal comes before anything is written, so the file is still in the older layout,
    // including the entries that could have been stored.
    QCOMPARE(folder.bytes(), before);
    QVERIFY(!modal::WatchdogFired());
}

void TestMainWindow::idLabelShowsIdAsPlainText_data() {
    // Each value would look different if read as markup: "a&lt;b", for one, would appear as a<b.
    QTest::addColumn<QString>("id");
    QTest::newRow("tag") << "pa<i>ss";
    QTest::newRow("entity") << "a&lt;b";
    QTest::newRow("markup around") << "<b>x</b>";
    QTest::newRow("break tag") << "<br>~";
}

// An ID is shown as typed, never read as markup.
void TestMainWindow::idLabelShowsIdAsPlainText() {
    QFETCH(QString, id);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("web"), id, QStringLiteral("other"),
                                               QStringLiteral("plain")});
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    // Shows the plain ID first, so the label has to change to the one under test while already in
    // use.
    ClickRow(m.itemList, 1);
    ClickRow(m.itemList, 0);
    // QLabel::text() returns the string as it was set, whatever the format. Only the format tells
    // that it is drawn as plain text.
    QCOMPARE(m.idLabel->textFormat(), Qt::PlainText);
    QCOMPARE(m.idLabel->text(), id);
}

void TestMainWindow::aboutBoxCentredAndGivesFocusBack() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    ClickRow(m.itemList, 1);
    // The whole screen, not the part left free by panels, is what the box is centred on.
    const QRect screen = m.window->screen()->geometry();
    QStringList texts;
    // Opened twice because the first opening ends with the box moved away; the second must not
    // remember that place.
    for (int opening = 0; opening < 2; ++opening) {
        QPoint centreOffset;
        // Starts with the failing value, so the test cannot pass if the box never opens.
        bool escClosed = true;
        QString focused;
        modal::OnNext([&](QWidget* w) {
            const QRect outer = w->frameGeometry();
            centreOffset = outer.center() - screen.center();
            auto* button = qobject_cast<QPushButton*>(w->focusWidget());
            focused = button ? button->text() : QString();
            for (auto* l : w->findChildren<QLabel*>())
                if (!l->text().isEmpty()) texts << l->text();
            // Escape must leave the box open; Return on its button, sent below, is what closes it.
            QTest::keyClick(w, Qt::Key_Escape);
            escClosed = !w->isVisible();
            w->move(5, 5);   // the user moves it; the next opening is centred again
            QTest::keyClick(controls::Find<QPushButton>(w, "okButton"), Qt::Key_Return);
        });
        m.aboutAction->trigger();
        // One pixel is allowed because QRect::center() rounds when a width or height is even.
        QVERIFY(qAbs(centreOffset.x()) <= 1 && qAbs(centreOffset.y()) <= 1);
        QVERIFY(!escClosed);
        QCOMPARE(focused, text::Ok);
        QVERIFY(!QApplication::activeModalWidget());
    }
    // Both openings add to the list, so only the first three texts, those of the first opening,
    // are compared.
    QCOMPARE(texts.mid(0, 3), QStringList({text::AppTitle, text::Version, text::Credits}));
    // Row 1 was selected before the box opened: its ID and the selection must both outlast it.
    QCOMPARE(m.idLabel->text(), QStringLiteral("me@example.jp"));
    QCOMPARE(m.itemList->selectedRow(), 1);
}

void TestMainWindow::alwaysOnTopFollowsMenuAndIsSaved() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    QVERIFY(!m.alwaysOnTopAction->isChecked());
    QVERIFY(!run->mainWindow()->settings().alwaysOnTop);
    // Kept to show that switching the option on leaves the window where it was.
    const QPoint at = m.window->pos();
    m.alwaysOnTopAction->trigger();
    QVERIFY(m.alwaysOnTopAction->isChecked());
    QVERIFY(run->mainWindow()->settings().alwaysOnTop);
    QVERIFY(controls::IsTopmost(m.window));
    QCOMPARE(m.window->pos(), at);

    bool aboutTopmost = false;
    modal::OnNext([&](QWidget* w) {
        aboutTopmost = controls::IsTopmost(w);
        static_cast<QDialog*>(w)->accept();
    });
    m.aboutAction->trigger();
    QVERIFY(aboutTopmost);

    m.exitButton->click();   // saved with the user's setting, then turned off on the way out
    QVERIFY(!run->mainWindow()->settings().alwaysOnTop);
    QVERIFY(!controls::IsTopmost(m.window));
    // The file says on although the window is off by now, which holds only if the save comes
    // first. The other order would lose the user's setting at each exit.
    QVERIFY(whole_file::Read(folder.keyFile(), QStringLiteral("pw")).contents.settings.alwaysOnTop);
}

void TestMainWindow::aboutBoxTopmostOnlyWithOption_data() {
    // An even count ends with the option off again: 2 goes on, then off.
    QTest::addColumn<int>("toggles");   // times the option is chosen from the menu
    QTest::addColumn<bool>("topmost");
    QTest::newRow("off") << 0 << false;
    QTest::newRow("on") << 1 << true;
    QTest::newRow("on, then off again") << 2 << false;
}

// The about box is placed in the topmost band only while the option is on.
void TestMainWindow::aboutBoxTopmostOnlyWithOption() {
    QFETCH(int, toggles);
    QFETCH(bool, topmost);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    for (int i = 0; i < toggles; ++i) m.alwaysOnTopAction->trigger();
    // Begins as the opposite of what is expected, so a box that never appears fails the test in
    // each row.
    bool aboutTopmost = !topmost;
    modal::OnNext([&](QWidget* w) {
        aboutTopmost = controls::IsTopmost(w);
        static_cast<QDialog*>(w)->accept();
    });
    m.aboutAction->trigger();
    QCOMPARE(aboutTopmost, topmost);
    QCOMPARE(controls::IsTopmost(m.window), topmost);
}

void TestMainWindow::storedAlwaysOnTopFlagAtStartUp_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    // Only 1 means on; another number is not taken as true.
    QTest::newRow("2 reads as off") << 2 << false;
}

// Checks the menu mark, the setting and the window itself against the stored flag, since each
// could follow it without the others.
void TestMainWindow::storedAlwaysOnTopFlagAtStartUp() {
    QFETCH(int, stored);
    QFETCH(bool, on);
    Folder folder;
    WriteWithFlag(folder, kEntries, stored);
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    QCOMPARE(m.alwaysOnTopAction->isChecked(), on);
    QCOMPARE(run->mainWindow()->settings().alwaysOnTop, on);
    QCOMPARE(controls::IsTopmost(m.window), on);
    // Toggled twice through the menu, the state is back where it started.
    m.alwaysOnTopAction->trigger();
    m.alwaysOnTopAction->trigger();
    // For a stored 2 this goes off, on, off: the odd number must not upset the first toggle.
    QCOMPARE(run->mainWindow()->settings().alwaysOnTop, on);
    QCOMPARE(m.alwaysOnTopAction->isChecked(), on);
    // On then off, then saved: the flag line is 0.
    if (on) m.alwaysOnTopAction->trigger();
    m.saveAndExitAction->trigger();
    // Off is expected in each row: the case that started on was switched off just before the save.
    QVERIFY(
        !whole_file::Read(folder.keyFile(), QStringLiteral("pw")).contents.settings.alwaysOnTop);
}

// The list measures one row for all: whatever the first row holds, every row has
// the list's row height, and a row is hit across the whole width of the list.
void TestMainWindow::rowsShareOneHeight_data() {
    QTest::addColumn<QString>("first");
    QTest::newRow("empty name") << QString();
    QTest::newRow("Latin") << QStringLiteral("a");
    QTest::newRow("long Japanese") << QStringLiteral("とても長い名前の項目がここにあります その一");
}

void TestMainWindow::rowsShareOneHeight() {
    QFETCH(QString, first);
    // A window on its own, without a key file or login, since only the list's layout matters here.
    window_test::Window w;
    w.entries.reset(
        {{first, QStringLiteral("id1")},
         {QStringLiteral("銀行 (ネット) とても長い名前の二番目の項目"), QStringLiteral("id2")},
         {QStringLiteral("x"), QStringLiteral("id3")}});
    w.window->show();
    // Positions are measured and clicked below, so the window has to be on the screen and laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    const controls::Main m = w.controls();
    for (int row = 0; row < 3; ++row) {
        const QRect rect = m.itemList->visualRect(m.itemList->model()->index(row, 0));
        QCOMPARE(rect.height(), widgets::kListRowHeight);
        // Rows follow each other without a gap: tops at 0, one height and two heights.
        QCOMPARE(rect.top(), widgets::kListRowHeight * row);
    }
    const int right = m.itemList->viewport()->width() - 2;
    // One and a half row heights down is the middle of row 1: with a height of 20 it would be y =
    // 30, between 20 and 39. The x is two pixels inside the right edge.
    QTest::mouseClick(m.itemList->viewport(), Qt::LeftButton, {},
                      QPoint(right, widgets::kListRowHeight * 3 / 2));
    QCOMPARE(m.itemList->selectedRow(), 1);
    QCOMPARE(m.idLabel->text(), QStringLiteral("id2"));
}

// A sequence of commands keeps items and IDs in step, and is saved as it stands.
void TestMainWindow::editingSequenceIsSavedInOrder() {
    // No key file is written, so the run starts with an empty list and the save at the end creates
    // the file.
    Folder folder;
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main f(run->mainWindow());
    for (int i = 0; i < 3; ++i)
        window_test::AddEntry(f, QStringList{"A", "B", "C"}[i], QStringList{"a1", "b2", "c3"}[i]);
    window_test::AddEntry(f, QStringLiteral("D"), QStringLiteral("d4"));
    controls::ClickRow(f.itemList, 0);
    f.downButton->click();     // B A C D
    f.downButton->click();     // B C A D
    f.deleteButton->click();   // B C D, D selected
    f.upButton->click();       // B D C
    // A new entry goes to the end, not next to the selected D: the list is now B D C E.
    window_test::AddEntry(f, QStringLiteral("E"), QStringLiteral("e5"));
    controls::ClickRow(f.itemList, 0);
    f.deleteButton->click();   // D C E
    // The rows on screen and the IDs in memory are read from different places, so an edit that
    // reached only one of them is caught.
    QCOMPARE(controls::Rows(f.itemList), (QStringList{"D", "C", "E"}));
    QCOMPARE(window_test::Ids(run->entries()), (QStringList{"d4", "c3", "e5"}));
    QCOMPARE(f.itemList->selectedRow(), 0);
    QCOMPARE(f.idLabel->text(), QStringLiteral("d4"));

    // Saved and read back: the same entries in the same order.
    f.exitButton->click();
    QVERIFY(!f.window->isVisible());
    const keyfile::ReadResult r = whole_file::Read(folder.keyFile(), QStringLiteral("pw"));
    QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
    QCOMPARE(r.contents.entries, test_entries::Pairs({"D", "C", "E"}, {"d4", "c3", "e5"}));
}

void TestMainWindow::exitButtonLetGoElsewhereWritesNothing_data() {
    // True sends a move event off the button before the release; false leaves it to the release
    // position alone to tell that this was no click.
    QTest::addColumn<bool>("movedOff");
    QTest::newRow("moved off, then let go") << true;
    QTest::newRow("let go off it") << false;
}

// 終了 held down starts the save's file; let go elsewhere, it is no click:
// the window stays, the key file is as it was, and no file is left beside it.
void TestMainWindow::exitButtonLetGoElsewhereWritesNothing() {
    QFETCH(bool, movedOff);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    const QByteArray before = folder.bytes();
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    ClickRow(m.itemList, 2);
    m.upButton->click();
    QTest::mousePress(m.exitButton, Qt::LeftButton);
    // Waits, since the file need not be there the moment the press returns. Letting go before it
    // exists would test nothing.
    QTRY_COMPARE(folder.saves().size(), 1);
    // Twenty pixels beyond the button's right edge, at half its height.
    const QPoint off(m.exitButton->width() + 20, m.exitButton->height() / 2);
    if (movedOff) QTest::mouseMove(m.exitButton, off);
    QTest::mouseRelease(m.exitButton, Qt::LeftButton, {}, off);
    // Removing the started file may take a moment as well, so this waits for the folder to be free
    // of it.
    QTRY_COMPARE(folder.saves(), QStringList());
    QVERIFY(m.window->isVisible());
    QCOMPARE(folder.bytes(), before);

    // An abandoned press must not spoil the next save: this one writes the moved row and leaves no
    // file of its own behind.
    m.exitButton->click();   // a click saves the run's list
    QVERIFY(!m.window->isVisible());
    const keyfile::ReadResult r = whole_file::Read(folder.keyFile(), QStringLiteral("pw"));
    QCOMPARE(test_entries::Items(r.contents.entries),
             QStringList({kEntries[0], kEntries[4], kEntries[2]}));
    QCOMPARE(folder.saves(), QStringList());
}

// What changes while 終了 is held down (the keyboard still works then) is in
// the file the click saves, not what was written when it was pressed.
void TestMainWindow::editsWhileExitButtonHeldAreSaved() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), kEntries);
    auto run = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(run);
    const controls::Main m(run->mainWindow());
    ClickRow(m.itemList, 1);
    QTest::mousePress(m.exitButton, Qt::LeftButton);
    // The edits have to come after the save's file was started. Made earlier, they could be in it
    // from the outset and prove nothing.
    QTRY_COMPARE(folder.saves().size(), 1);
    m.alwaysOnTopAction->trigger();
    // Moves row 1 down to row 2, which gives the order first, third, second checked below.
    m.downButton->click();
    // With no position given, the release lands in the middle of the button and so completes the
    // click.
    QTest::mouseRelease(m.exitButton, Qt::LeftButton);
    QVERIFY(!m.window->isVisible());
    const keyfile::ReadResult r = whole_file::Read(folder.keyFile(), QStringLiteral("pw"));
    QCOMPARE(r.outcome, keyfile::ReadOutcome::Read);
    // Switched on during the press, the option has to be stored as on, though leaving turns it off
    // for the window.
    QVERIFY(r.contents.settings.alwaysOnTop);
    QCOMPARE(test_entries::Items(r.contents.entries),
             QStringList({kEntries[0], kEntries[4], kEntries[2]}));
    QCOMPARE(folder.saves(), QStringList());
}

VANDOREL_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
