// The start-up: single instance, the login loop and what it leaves for the run.
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/stored_settings.h"
#include "resources/texts.h"
#include "support/file_modes.h"
#include "support/session.h"
#include "support/test_main.h"
#include "support/whole_file.h"
#include "ui/login_dialog.h"

using session::Folder;

namespace {

// The password the run saves with: the key file it writes at 終了 opens with it.
QString SavedPassword(Session& run, const Folder& folder, const QStringList& candidates) {
    // The click has to come before the reads, because the start-up alone writes no key file. The
    // candidates are then tried in order and the first one that opens the saved file is returned.
    controls::Main(run.mainWindow()).exitButton->click();
    for (const QString& password : candidates)
        if (whole_file::Read(folder.keyFile(), password).outcome == keyfile::ReadOutcome::Read)
            return password;
    // No candidate opened the file. The null string equals none of the non-empty passwords the
    // callers compare with, so their check fails.
    return QString();
}

// Reads the label while the login is still open, so it has to be called from inside a handler for
// that dialog.
QString WelcomeText(QWidget* dialog) { return controls::Login(dialog).welcomeLabel->text(); }

}   // namespace

// Each test first queues its dialog answers and then calls startUp, which returns only after the
// login and any message box are closed. The handlers therefore run inside startUp, in the order
// the dialogs appear. They copy what they see into locals, and most checks follow once startUp has
// returned. A failed QCOMPARE or QVERIFY inside a handler leaves only that handler, not the test
// function.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, failed ones included, so an
    // answer left in the queue cannot be given to a dialog of the next test.
    void cleanup() { modal::DiscardPending(); }
    void noKeyFileAcceptsAnyPassword();
    void wrongPasswordsAskAgainUntilRight();
    void leavingTheLoginEndsUntouched_data();
    void leavingTheLoginEndsUntouched();
    void closeBoxAfterWrongAttemptChecksSamePassword();
    void emptyAndUnstorablePasswordsKeepDialogOpen_data();
    void emptyAndUnstorablePasswordsKeepDialogOpen();
    void damagedKeyFileEndsWithMessageAndUntouched();
    void cutOffKeyFileOpensAfterAMessage_data();
    void cutOffKeyFileOpensAfterAMessage();
    void unreadableKeyFileEndsWithMessageAndUntouched();
    void loginFieldHidesPassword();
    void loginRunsItsWaitingWorkOnceDrawn();
    void olderLayoutAndEmptyFileAcceptAnyPassword_data();
    void olderLayoutAndEmptyFileAcceptAnyPassword();
    void secondInstanceEndsWithoutWindow();
};

// Without a key file there is nothing to check a password against, so the one typed here becomes
// the password of the file saved on exit.
void StartupTest::noKeyFileAcceptsAnyPassword() {
    Folder folder;
    Session run(folder.executable());
    QString label;
    modal::OnNext([&](QWidget* w) {
        label = WelcomeText(w);
        QCOMPARE(w->windowTitle(), text::LoginCaption);
        session::TypePasswordAndEnter(w, QStringLiteral("any"));
    });
    QCOMPARE(run.startUp(), Session::Outcome::Opened);
    QCOMPARE(label, text::Welcome + text::NoKeyFileYet);
    QCOMPARE(run.entries().count(), 0);
    QVERIFY(run.mainWindow()->isVisible());
    QVERIFY(!QFile::exists(folder.keyFile()));   // nothing written by the start-up
    QCOMPARE(SavedPassword(run, folder, {QStringLiteral("any")}), QStringLiteral("any"));
}

// Three wrong attempts and then the right one. They differ from "Secret1" by case, by a missing
// last character and by a trailing blank, so a comparison that ignored case or trimmed the text
// would open too early.
void StartupTest::wrongPasswordsAskAgainUntilRight() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("Secret1"),
                        {QStringLiteral("銀行"), QStringLiteral("abc!~")});
    Session run(folder.executable());
    QStringList labels, messages;
    QList<int> entriesWhileAsking;
    QStringList fieldsAtOpening;
    const QStringList attempts = {QStringLiteral("secret1"), QStringLiteral("Secret"),
                                  QStringLiteral("Secret1 "), QStringLiteral("Secret1")};
    for (int i = 0; i < attempts.size(); ++i) {
        // The index is captured by value because the handler runs during startUp, after the loop
        // variable is gone. The lists are captured by reference and outlive the call.
        modal::OnNext([&, i](QWidget* w) {
            labels.append(WelcomeText(w));
            auto* field = controls::Login(w).passwordEdit;
            fieldsAtOpening.append(field->text());
            // Counted on each opening of the login: no entry may be listed until the right
            // password has been given.
            entriesWhileAsking.append(run.entries().count());
            QTest::keyClicks(field, attempts[i]);
            // A blank cannot be in a password: refused, then the field is fixed up.
            if (attempts[i].endsWith(QLatin1Char(' '))) {
                // The answer must be arranged before Return is sent, since the key click does not
                // come back until the box it raises has been closed.
                modal::AcceptMessageBox(&messages);
                QTest::keyClick(field, Qt::Key_Return);
                field->clear();
                // Still a wrong password, but one with allowed characters. The third dialog thus
                // gives two messages: the refusal of the blank while it stays open, then the wrong
                // password after it closes.
                QTest::keyClicks(field, QStringLiteral("Secret2"));
            }
            QTest::keyClick(field, Qt::Key_Return);
        });
        // One box for each wrong attempt and none for the last. With the extra box inside the
        // third dialog that makes four messages: wrong, wrong, bad characters, wrong.
        if (i < attempts.size() - 1) modal::AcceptMessageBox(&messages);
    }
    QCOMPARE(run.startUp(), Session::Outcome::Opened);
    QCOMPARE(messages, QStringList({text::WrongPassword, text::WrongPassword,
                                    text::BadPasswordChars, text::WrongPassword}));
    QCOMPARE(labels, QStringList(4, text::Welcome + text::KeyFileExists));
    // The field starts empty each time; the text of the failed attempt is not carried over into
    // the next dialog.
    QCOMPARE(fieldsAtOpening, QStringList(4, QString()));
    QCOMPARE(entriesWhileAsking, QList<int>({0, 0, 0, 0}));
    QCOMPARE(window_test::Items(run.entries()), QStringList{QStringLiteral("銀行")});
    QCOMPARE(window_test::Ids(run.entries()), QStringList{QStringLiteral("abc!~")});
    const keyfile::Settings settings = stored_settings::ToKeyFile(run.mainWindow()->settings());
    // QCOMPARE needs the same type on both sides, hence the casts to qint16.
    QCOMPARE(settings.entryLeft, qint16(3000));
    QCOMPARE(settings.entryTop, qint16(2400));
    QCOMPARE(run.mainWindow()->pos(), QPoint(100, 80));
}

void StartupTest::leavingTheLoginEndsUntouched_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

// Leaving at the first login ends the start-up whichever way is used, with no check of the text in
// the field. That text is not the file's password and no box answer is queued, so a wrong-password
// message would stay unanswered.
void StartupTest::leavingTheLoginEndsUntouched() {
    QFETCH(QString, how);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    const QByteArray before = folder.bytes();
    Session run(folder.executable());
    modal::OnNext([&](QWidget* w) {
        const controls::Login login(w);
        QTest::keyClicks(login.passwordEdit, QStringLiteral("typed"));
        if (how == QLatin1String("cancel")) {
            QCOMPARE(login.cancelButton->text(), text::Cancel);
            login.cancelButton->click();
        } else if (how == QLatin1String("esc")) {
            QTest::keyClick(login.passwordEdit, Qt::Key_Escape);
        } else {
            // On the first login the close box means cancel, although the field is filled. After a
            // failed attempt it acts differently, as the next test shows.
            w->close();
        }
    });
    QCOMPARE(run.startUp(), Session::Outcome::Cancelled);
    QVERIFY(!run.mainWindow());
    QCOMPARE(folder.bytes(), before);
    QVERIFY(!modal::WatchdogFired());
}

// Runs through three dialogs: "wrong" is entered and refused, the second is closed by its close
// box and the same password is refused again, and the third is left with Esc. Only the last one
// cancels the start-up.
void StartupTest::closeBoxAfterWrongAttemptChecksSamePassword() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("right"), {});
    Session run(folder.executable());
    QStringList messages;
    session::AnswerLogin(QStringLiteral("wrong"));
    modal::AcceptMessageBox(&messages);
    modal::OnNext([](QWidget* w) { w->close(); });   // the password is still "wrong"
    modal::AcceptMessageBox(&messages);
    modal::OnNext(
        [](QWidget* w) { QTest::keyClick(controls::Login(w).passwordEdit, Qt::Key_Escape); });
    QCOMPARE(run.startUp(), Session::Outcome::Cancelled);
    QCOMPARE(messages, QStringList({text::WrongPassword, text::WrongPassword}));
}

void StartupTest::emptyAndUnstorablePasswordsKeepDialogOpen_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << text::NoPassword;
    QTest::newRow("blank inside") << QStringLiteral("a b") << text::BadPasswordChars;
    QTest::newRow("full-width") << QStringLiteral("ｐａｓｓ") << text::BadPasswordChars;
    QTest::newRow("Japanese") << QStringLiteral("合言葉") << text::BadPasswordChars;
    QTest::newRow("control character") << QStringLiteral("ab\tc\x01") << text::BadPasswordChars;
    QTest::newRow("line break") << QStringLiteral("ab\ncd") << text::BadPasswordChars;
    // The blank stands at index 99990 and the total is 99990 + 1 + 9 = 100000. QLineEdit by
    // default keeps only 32767 characters. A field with that limit would lose the blank and hold
    // nothing but allowed characters, so this row also needs the field to keep the whole text.
    QTest::newRow("100000 pasted characters, one blank")
        << QString(99990, QLatin1Char('x')) + QLatin1Char(' ') + QString(9, QLatin1Char('y'))
        << text::BadPasswordChars;
}

void StartupTest::emptyAndUnstorablePasswordsKeepDialogOpen() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Folder folder;
    Session run(folder.executable());
    QStringList messages;
    bool stillOpen = false;
    QString fieldAfter;
    modal::OnNext([&](QWidget* w) {
        auto* field = controls::Login(w).passwordEdit;
        field->setText(typed);   // as pasted or typed through an input method
        modal::AcceptMessageBox(&messages);
        QTest::keyClick(field, Qt::Key_Return);
        // Both values are taken between the refusal and Esc, because Esc closes the dialog.
        stillOpen = w->isVisible();
        fieldAfter = field->text();
        QTest::keyClick(field, Qt::Key_Escape);
    });
    QCOMPARE(run.startUp(), Session::Outcome::Cancelled);
    QCOMPARE(messages, QStringList{message});
    QVERIFY(stillOpen);
    // The refused text stays in the field unchanged, so the user can correct it instead of typing
    // it again.
    QCOMPARE(fieldAfter, typed);
}

void StartupTest::damagedKeyFileEndsWithMessageAndUntouched() {
    Folder folder;
    // Current layout whose header ends after the top position.
    folder.writeKeyFile(QStringLiteral("pw"), {});
    QByteArray bytes = folder.bytes();
    bytes.truncate(bytes.indexOf("\r\n", bytes.indexOf("\r\n", bytes.indexOf("\r\n") + 2) + 2) + 2);
    folder.writeBytes(bytes);
    Session run(folder.executable());
    QStringList messages;
    // The login is still shown and answered for a damaged file; the message about the damage
    // follows it.
    session::AnswerLogin(QStringLiteral("pw"));
    modal::AcceptMessageBox(&messages);
    QCOMPARE(run.startUp(), Session::Outcome::Refused);
    // The count is checked first, so that reading messages[0] below cannot go out of range.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("4行目")), qPrintable(messages[0]));
    QCOMPARE(folder.bytes(), bytes);
    QVERIFY(!run.mainWindow());
}

// A key file cut off inside its last ID: the login opens it, and before the
// main window shows, a message says the file may have been cut off and names
// the entry read last. The file stays as it is until 終了 saves the list.
void StartupTest::cutOffKeyFileOpensAfterAMessage_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("lastItem");
    QTest::addColumn<QString>("lastId");
    // Used only to produce the bytes of a current file. The row holds its own QByteArray, so the
    // folder may go when this function ends.
    Folder made;
    made.writeKeyFile(QStringLiteral("pw"),
                      {QStringLiteral("銀行"), QStringLiteral("abc!~"), QStringLiteral("メール"),
                       QStringLiteral("p@ss~W0rd")});
    QTest::newRow("current layout") << made.bytes().chopped(6) << QStringLiteral("pw") << 10
                                    << QStringLiteral("メール") << QStringLiteral("p@ss~");
    QTest::newRow("older layout")
        << QByteArray("1500\r\n1200\r\n0\r\n0\r\n0\r\nbank\r\nabc!~\r\nmail\r\nuser@ex")
        << QStringLiteral("any") << 9 << QStringLiteral("mail") << QStringLiteral("user@ex");
}

void StartupTest::cutOffKeyFileOpensAfterAMessage() {
    QFETCH(QByteArray, file);
    QFETCH(QString, password);
    QFETCH(int, line);
    QFETCH(QString, lastItem);
    QFETCH(QString, lastId);
    Folder folder;
    folder.writeBytes(file);
    Session run(folder.executable());
    session::AnswerLogin(password);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString message;
    // Starts as true so that the check after startUp fails if the handler did not run. The handler
    // clears it and sets it again only if it finds a visible main window.
    bool mainWindowShown = true;
    QByteArray bytesMeanwhile;
    modal::OnNext([&](QWidget* w) {
        mainWindowShown = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<MainWindow*>(top) && top->isVisible()) mainWindowShown = true;
        bytesMeanwhile = folder.bytes();
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY2(box, "a message box was expected");
        icon = box->icon();
        title = box->windowTitle();
        message = box->text();
        // startUp waits for this box, so the main window can come up only after the click.
        box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(run.startUp(), Session::Outcome::Opened);
    QVERIFY2(!mainWindowShown, "the message comes before the main window");
    QCOMPARE(title, text::AppTitle);
    QCOMPARE(icon, QMessageBox::Warning);
    // The three-string form of arg fills all places in one pass, so a "%1" inside an item name or
    // path would not be replaced again. The line number is made a string to fit that form.
    QCOMPARE(message,
             text::KeyFileUnended.arg(QString::number(line), text::UnendedLastEntry.arg(lastItem),
                                      QDir::toNativeSeparators(folder.keyFile())));
    QCOMPARE(bytesMeanwhile, file);

    const controls::Main main(run.mainWindow());
    QVERIFY(main.window->isVisible());
    QCOMPARE(window_test::Items(run.entries()).last(), lastItem);
    QCOMPARE(window_test::Ids(run.entries()).last(), lastId);
    QCOMPARE(folder.bytes(), file);
    main.exitButton->click();
    QVERIFY(!main.window->isVisible());
    // The saved file ends its last line properly, so reading it back reports no cut-off. The
    // shortened ID is stored as it was read, "p@ss~" or "user@ex", and from then on counts as
    // complete.
    QVERIFY(folder.bytes().endsWith("\r\n"));
    const keyfile::ReadResult saved = whole_file::Read(folder.keyFile(), password);
    QCOMPARE(saved.outcome, keyfile::ReadOutcome::Read);
    QVERIFY(!saved.unendedLastLine);
    QCOMPARE(saved.contents.entries.last().id, lastId);
}

// A key file the user may not read is no empty list: the start-up ends with a
// message, so no later save can write over it.
void StartupTest::unreadableKeyFileEndsWithMessageAndUntouched() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("銀行"), QStringLiteral("abc!~")});
    const QByteArray before = folder.bytes();
    // Kept in a named variable because constData points into it and is used by three later calls.
    const QByteArray path = QFile::encodeName(folder.keyFile());
    QCOMPARE(::chmod(path.constData(), 0), 0);
    Session run(folder.executable());
    QStringList messages;
    session::AnswerLogin(QStringLiteral("pw"));
    modal::AcceptMessageBox(&messages);
    // Declared outside the block to be checked after it, and set to Opened so that only a real
    // refusal can pass.
    Session::Outcome started = Session::Outcome::Opened;
    {
        // Mode bits do not hold back a process running as root, so the failed open below first
        // proves that the file really cannot be read here. The start-up has to run inside the same
        // block, while this object exists.
        const file_modes::Apply asUser;
        QFile file(folder.keyFile());
        QVERIFY(!file.open(QIODevice::ReadOnly));
        started = run.startUp();
    }
    QCOMPARE(started, Session::Outcome::Refused);
    QVERIFY(!run.mainWindow());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("Key Fileを読み込めません")),
             qPrintable(messages[0]));
    // stat needs no read permission on the file itself, so it works with mode 0. The mask drops
    // the file type bits, and the comparison shows that the start-up did not change the
    // permissions.
    struct stat st {};
    QCOMPARE(::stat(path.constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0));
    // Readable again to compare it: an ordinary user could not read it otherwise.
    QCOMPARE(::chmod(path.constData(), 0600), 0);
    QCOMPARE(folder.bytes(), before);
    QVERIFY(!modal::WatchdogFired());
}

// The login field shows each typed character as "*".
void StartupTest::loginFieldHidesPassword() {
    Folder folder;
    Session run(folder.executable());
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString shown;
    modal::OnNext([&](QWidget* w) {
        auto* field = controls::Login(w).passwordEdit;
        echo = field->echoMode();
        QTest::keyClicks(field, QStringLiteral("Pass1~"));
        // displayText gives what is drawn, while text would give the real characters. Qt takes the
        // mask character from the style, so the echo mode alone does not guarantee "*"; six typed
        // characters must show as six of them.
        shown = field->displayText();
        QTest::keyClick(field, Qt::Key_Return);
    });
    QCOMPARE(run.startUp(), Session::Outcome::Opened);
    QCOMPARE(echo, QLineEdit::Password);
    QCOMPARE(shown, QStringLiteral("******"));
    // The real characters, not the mask, reach the saved file.
    QCOMPARE(SavedPassword(run, folder, {QStringLiteral("Pass1~")}), QStringLiteral("Pass1~"));
}

void StartupTest::olderLayoutAndEmptyFileAcceptAnyPassword_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("ids");
    // An existing file of zero bytes opens as an empty list. The welcome text still says that a
    // key file exists, unlike the case with no file at all.
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
    // Five header lines, then one item and its ID. The ID ends with a line break, so no cut-off
    // message is expected and none is arranged.
    QTest::newRow("older layout") << QByteArray(
                                         "1500\r\n1200\r\n0\r\n0\r\n0\r\nmail\r\nuser@example\r\n")
                                  << QStringList{QStringLiteral("mail")}
                                  << QStringList{QStringLiteral("user@example")};
}

void StartupTest::olderLayoutAndEmptyFileAcceptAnyPassword() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, items);
    QFETCH(QStringList, ids);
    Folder folder;
    folder.writeBytes(file);
    QString label;
    Session run(folder.executable());
    modal::OnNext([&](QWidget* w) {
        label = WelcomeText(w);
        session::TypePasswordAndEnter(w, QStringLiteral("whatever"));
    });
    QCOMPARE(run.startUp(), Session::Outcome::Opened);
    QCOMPARE(label, text::Welcome + text::KeyFileExists);
    QCOMPARE(window_test::Items(run.entries()), items);
    QCOMPARE(window_test::Ids(run.entries()), ids);
}

void StartupTest::secondInstanceEndsWithoutWindow() {
    Folder folder;
    // The first session must stay alive until the end of the test, since the second is refused
    // only while another one runs.
    auto first = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(first);
    Session second(folder.executable());
    // No login answer is arranged: a login dialog would be left to the watchdog.
    QCOMPARE(second.startUp(), Session::Outcome::AlreadyRunning);
    QVERIFY(!second.mainWindow());
    QVERIFY(!modal::WatchdogFired());
    QVERIFY(first->mainWindow()->isVisible());
}

// The start-up reads the key file while the login dialog waits: that work runs
// once the dialog is up, and once only.
void StartupTest::loginRunsItsWaitingWorkOnceDrawn() {
    int runs = 0;
    modal::OnNext([&runs](QWidget* dialog) {
        // Keeps processing events until the count is 1 or the time limit is reached, because the
        // work is not promised to have run when the handler starts. The 50 ms wait after it gives
        // a wrongly repeated run the time to show up.
        QTRY_COMPARE(runs, 1);
        QTest::qWait(50);
        QCOMPARE(runs, 1);
        session::TypePasswordAndEnter(dialog, QStringLiteral("pw"));
    });
    const LoginDialog::Answer answer = LoginDialog::askPassword(text::Welcome, [&runs] { ++runs; });
    QCOMPARE(answer.how, LoginDialog::Closed::Ok);
    // Checked again after the dialog has closed, so that closing it does not start the work a
    // second time.
    QCOMPARE(runs, 1);
}

VANDOREL_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
