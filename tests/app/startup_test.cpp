// The start-up: single instance, the login loop and what it leaves in the run state.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "dialogs/form4.h"
#include "platform/form_window.h"
#include "resources/texts.h"
#include "support/session.h"
#include "support/test_main.h"

using session::Folder;

// Form_Load() does not return while the login dialog is open, so the tests queue their answers to
// the coming windows before they call it. What happened inside is collected in local variables and
// compared afterwards.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, failed ones included, so an
    // answer left over from one cannot reach a window of the next.
    void cleanup() { modal::DiscardPending(); }
    void noKeyFileAcceptsAnyPassword();
    void wrongPasswordsAskAgainUntilRight();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row.
    void leavingTheLoginEndsUntouched_data();
    void leavingTheLoginEndsUntouched();
    void closeBoxAfterWrongAttemptChecksSamePassword();
    void emptyAndUnstorablePasswordsKeepDialogOpen_data();
    void emptyAndUnstorablePasswordsKeepDialogOpen();
    void damagedKeyFileEndsWithMessageAndUntouched();
    void olderLayoutAndEmptyFileAcceptAnyPassword_data();
    void olderLayoutAndEmptyFileAcceptAnyPassword();
    void secondInstanceEndsWithoutWindow();
};

void StartupTest::noKeyFileAcceptsAnyPassword() {
    Folder folder;
    Form1 form1(folder.executable());
    QString label;
    modal::OnNext([&](QWidget* w) {
        // Relies on the greeting being the first QLabel among the dialog's children; a label
        // created ahead of it would break this and the other tests that read it this way.
        label = w->findChildren<QLabel*>().first()->text();
        // A mismatch returns from the lambda only, not from the test, and then the password below
        // is not typed.
        QCOMPARE(w->windowTitle(), text::LoginCaption);
        session::TypePasswordAndEnter(w, QStringLiteral("any"));
    });
    QVERIFY(form1.Form_Load());
    QCOMPARE(label, text::Welcome + text::NoKeyFileYet);
    // 1 without a key file, against 0 for an empty or older one further down, though any password
    // is accepted in both cases.
    QCOMPARE(form1.K, qint16(1));
    QCOMPARE(form1.PASS, QStringLiteral("any"));
    QCOMPARE(form1.List1->count(), 0);
    QVERIFY(form1.isVisible());
    QVERIFY(!QFile::exists(folder.keyFile()));   // nothing written by the start-up
}

void StartupTest::wrongPasswordsAskAgainUntilRight() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("Secret1"), {QStringLiteral("銀行"), QStringLiteral("abc!~")});
    Form1 form1(folder.executable());
    QStringList labels, messages;
    QList<int> entriesWhileAsking;
    QStringList fieldsAtOpening;
    // Near misses of Secret1: another case, the last character missing, a blank at the end. The
    // comparison has to be exact, with no trimming and no folding of case.
    const QStringList attempts = {QStringLiteral("secret1"), QStringLiteral("Secret"),
                                  QStringLiteral("Secret1 "), QStringLiteral("Secret1")};
    for (int i = 0; i < attempts.size(); ++i) {
        // The index is copied because the handlers run inside Form_Load(), after this loop has
        // ended; a reference to i would be dangling by then.
        modal::OnNext([&, i](QWidget* w) {
            labels.append(w->findChildren<QLabel*>().first()->text());
            fieldsAtOpening.append(w->findChild<QLineEdit*>()->text());
            entriesWhileAsking.append(form1.List1->count());
            auto* field = w->findChild<QLineEdit*>();
            QTest::keyClicks(field, attempts[i]);
            // A blank cannot be in a password: refused, then the field is fixed up.
            if (attempts[i].endsWith(QLatin1Char(' '))) {
                // The box opens while the key press below is still being handled, so its answer
                // has to be queued before that key is sent.
                modal::AcceptMessageBox(&messages);
                QTest::keyClick(field, Qt::Key_Return);
                field->clear();
                QTest::keyClicks(field, QStringLiteral("Secret2"));
            }
            QTest::keyClick(field, Qt::Key_Return);
        });
        // The last attempt is the right password and brings up no box, so no answer is queued for
        // it.
        if (i < attempts.size() - 1) modal::AcceptMessageBox(&messages);
    }
    QVERIFY(form1.Form_Load());
    // Four messages from three failed attempts: the third gives BadPasswordChars for its blank and
    // then WrongPassword for Secret2, typed in its place.
    QCOMPARE(messages, QStringList({text::WrongPassword, text::WrongPassword, text::BadPasswordChars,
                                    text::WrongPassword}));
    QCOMPARE(labels, QStringList(4, text::Welcome + text::KeyFileExists));
    // The field is empty at each new opening, so a refused password is not offered again.
    QCOMPARE(fieldsAtOpening, QStringList(4, QString()));
    // The list stays empty until the right password is given; no entry may show behind the dialog.
    QCOMPARE(entriesWhileAsking, QList<int>({0, 0, 0, 0}));
    QCOMPARE(session::Items(form1), QStringList{QStringLiteral("銀行")});
    QCOMPARE(session::Ids(form1), QStringList{QStringLiteral("abc!~")});
    QCOMPARE(form1.X, qint16(3000));
    QCOMPARE(form1.Y, qint16(2400));
    // The window stands at a thirtieth of the two values above: 3000 / 30 = 100 and 2400 / 30 =
    // 80.
    QCOMPARE(form1.pos(), QPoint(100, 80));
}

void StartupTest::leavingTheLoginEndsUntouched_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

void StartupTest::leavingTheLoginEndsUntouched() {
    QFETCH(QString, how);
    Folder folder;
    folder.writeKeyFile(QStringLiteral("pw"), {QStringLiteral("a"), QStringLiteral("b")});
    const QByteArray before = folder.bytes();
    Form1 form1(folder.executable());
    modal::OnNext([&](QWidget* w) {
        auto* field = w->findChild<QLineEdit*>();
        // Typed but not confirmed, to show that leaving does not check what is in the field. No
        // answer is queued for a message box.
        QTest::keyClicks(field, QStringLiteral("typed"));
        if (how == QLatin1String("cancel")) {
            for (auto* b : w->findChildren<QPushButton*>())
                if (b->text() == text::Cancel) b->click();
        } else if (how == QLatin1String("esc")) {
            QTest::keyClick(field, Qt::Key_Escape);
        } else {
            w->close();
        }
    });
    QVERIFY(!form1.Form_Load());
    QVERIFY(!form1.isVisible());
    QCOMPARE(folder.bytes(), before);
    QVERIFY(!modal::WatchdogFired());
}

// After a wrong attempt the close box does not simply leave: the password of that attempt is
// checked once more. The windows come as login, message, login, message, login, and only Esc ends
// it without another check, which is why two messages are expected and not three.
void StartupTest::closeBoxAfterWrongAttemptChecksSamePassword() {
    Folder folder;
    folder.writeKeyFile(QStringLiteral("right"), {});
    Form1 form1(folder.executable());
    QStringList messages;
    session::AnswerLogin(QStringLiteral("wrong"));
    modal::AcceptMessageBox(&messages);
    modal::OnNext([](QWidget* w) { w->close(); });   // PASS still "wrong"
    modal::AcceptMessageBox(&messages);
    modal::OnNext([](QWidget* w) { QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_Escape); });
    QVERIFY(!form1.Form_Load());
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
    // 99990 + 1 + 9 = 100000 characters with the blank near the end. QLineEdit cuts its text at
    // maxLength, 32767 unless set higher, so under that default the blank would be lost and the
    // rest would pass as a valid password.
    QTest::newRow("100000 pasted characters, one blank")
        << QString(99990, QLatin1Char('x')) + QLatin1Char(' ') + QString(9, QLatin1Char('y'))
        << text::BadPasswordChars;
}

void StartupTest::emptyAndUnstorablePasswordsKeepDialogOpen() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Folder folder;
    Form1 form1(folder.executable());
    QStringList messages;
    bool stillOpen = false;
    QString fieldAfter;
    modal::OnNext([&](QWidget* w) {
        auto* field = w->findChild<QLineEdit*>();
        field->setText(typed);   // as pasted or typed through an input method
        modal::AcceptMessageBox(&messages);
        QTest::keyClick(field, Qt::Key_Return);
        // Has to be read before Esc is sent, which closes the dialog in any case.
        stillOpen = w->isVisible();
        fieldAfter = field->text();
        QTest::keyClick(field, Qt::Key_Escape);
    });
    QVERIFY(!form1.Form_Load());
    QCOMPARE(messages, QStringList{message});
    QVERIFY(stillOpen);
    // The text stays as it was typed, so the user can correct it and need not start again.
    QCOMPARE(fieldAfter, typed);
    // A password refused for its characters is not stored, whereas one that is merely wrong stays
    // in PASS, as the test above relies on.
    QVERIFY(form1.PASS.isEmpty());
}

void StartupTest::damagedKeyFileEndsWithMessageAndUntouched() {
    Folder folder;
    // Current layout whose header ends after the top position.
    folder.writeKeyFile(QStringLiteral("pw"), {});
    QByteArray bytes = folder.bytes();
    // From the inside out, this finds the first, second and third line ends, each search starting
    // 2 bytes after the last hit to step over CR LF. The final + 2 keeps the third line end, so
    // three whole lines remain and the fourth is the one reported missing.
    bytes.truncate(bytes.indexOf("\r\n", bytes.indexOf("\r\n", bytes.indexOf("\r\n") + 2) + 2) + 2);
    folder.writeBytes(bytes);
    Form1 form1(folder.executable());
    QStringList messages;
    session::AnswerLogin(QStringLiteral("pw"));
    modal::AcceptMessageBox(&messages);
    QVERIFY(!form1.Form_Load());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("4行目")), qPrintable(messages[0]));
    QCOMPARE(folder.bytes(), bytes);
    QVERIFY(!form1.isVisible());
}

void StartupTest::olderLayoutAndEmptyFileAcceptAnyPassword_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
    // Five lines of numbers, then an item and its ID. There is no password line, so there is
    // nothing to check the typed password against.
    QTest::newRow("older layout")
        << QByteArray("1500\r\n1200\r\n0\r\n0\r\n0\r\nmail\r\nuser@example\r\n")
        << QStringList{QStringLiteral("mail")} << QStringList{QStringLiteral("user@example")};
}

void StartupTest::olderLayoutAndEmptyFileAcceptAnyPassword() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, items);
    QFETCH(QStringList, ids);
    Folder folder;
    folder.writeBytes(file);
    QString label;
    Form1 form1(folder.executable());
    modal::OnNext([&](QWidget* w) {
        label = w->findChildren<QLabel*>().first()->text();
        session::TypePasswordAndEnter(w, QStringLiteral("whatever"));
    });
    QVERIFY(form1.Form_Load());
    // Even an empty file counts as an existing one in the greeting.
    QCOMPARE(label, text::Welcome + text::KeyFileExists);
    QCOMPARE(form1.K, qint16(0));
    QCOMPARE(session::Items(form1), items);
    QCOMPARE(session::Ids(form1), ids);
}

void StartupTest::secondInstanceEndsWithoutWindow() {
    Folder folder;
    // Kept until the end of the test, so that the folder is in use while the second form starts.
    // Both run in one process, so the check has to work there too.
    auto first = session::LoggedIn(folder, QStringLiteral("pw"));
    QVERIFY(first);
    Form1 second(folder.executable());
    QVERIFY(!second.Form_Load());   // would block in the login dialog otherwise
    QVERIFY(!second.isVisible());
    // Being hidden would not be enough: no login window may have been created at all.
    QVERIFY(!second.form4().window);
    QVERIFY(first->isVisible());
}

VANDOREL_TEST_MAIN(StartupTest)
#include "startup_test.moc"
