// Which fields take the input method: input methods (fcitx5, ibus) ask the
// focused object for Qt::ImEnabled and keep out of it when it answers false.
// The item field takes Japanese; IDs, passwords and the length are plain keys.
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QTest>

#include "resources/texts.h"
#include "support/main_window_alone.h"
#include "support/test_main.h"
#include "ui/login_dialog.h"

namespace {

// What an input method learns when it asks about the focused field: by a query
// event (as the fcitx5 and ibus connectors do) and by calling the field.
QList<bool> TakesInputMethod(QLineEdit* field) {
    if (!QTest::qWaitForWindowActive(field->window())) qFatal("the window did not become active");
    field->setFocus(Qt::TabFocusReason);
    if (QGuiApplication::focusObject() != field) qFatal("the field did not get the focus");
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(field, &query);
    return {query.value(Qt::ImEnabled).toBool(),
            QGuiApplication::inputMethod()->queryFocusObject(Qt::ImEnabled, QVariant()).toBool()};
}

}   // namespace

class TestInputMethod : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        modal::DiscardPending();
        QVERIFY2(!modal::WatchdogFired(), "a dialog was left open");
    }

    void entryDialogFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("takes");
        QTest::newRow("item") << "itemEdit" << true;
        QTest::newRow("ID") << "idEdit" << false;
        QTest::newRow("length") << "lengthEdit" << false;
    }
    // Also when the focus comes from the item field, where the input method was on.
    void entryDialogFields() {
        QFETCH(QString, field);
        QFETCH(bool, takes);
        window_test::Window run;
        run.window->show();
        QList<bool> item, asked;
        window_test::OnEntryDialog([&](controls::EntryDialog& d) {
            item = TakesInputMethod(d.itemEdit);
            asked = TakesInputMethod(controls::Find<QLineEdit>(d.window, qPrintable(field)));
            d.cancelButton->click();
        });
        run.controls().addButton->click();
        QCOMPARE(item, QList<bool>({true, true}));
        QCOMPARE(asked, QList<bool>({takes, takes}));
    }

    void passwordFields_data() {
        QTest::addColumn<bool>("change");
        QTest::newRow("login") << false;
        QTest::newRow("password change") << true;
    }
    void passwordFields() {
        QFETCH(bool, change);
        window_test::Window run;
        QList<bool> takes;
        modal::OnNext([&](QWidget* w) {
            takes = TakesInputMethod(controls::Login(w).passwordEdit);
            w->close();
        });
        if (change) LoginDialog::askNewPassword(run.window.get());
        else LoginDialog::askPassword(text::Welcome + text::NoKeyFileYet);
        QCOMPARE(takes, QList<bool>({false, false}));
    }
};

VANDOREL_TEST_MAIN(TestInputMethod)
#include "tst_input_method.moc"
