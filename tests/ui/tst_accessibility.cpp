// What a screen reader speaks for each control of the four windows, read through
// The toolkit's accessibility interface (what at-spi passes on).
#include <QAccessible>
#include <QMap>
#include <QMenuBar>
#include <QTest>

#include "resources/texts.h"
#include "support/main_window_alone.h"
#include "support/test_main.h"
#include "ui/about_dialog.h"
#include "ui/login_dialog.h"

namespace {

// SpokenIn has a case for each value and no default, so a value added here without a case there
// comes back as an empty Spoken, which everyControlHasAName reports as a failure.
enum class Window { Main, Entry, Login, ChangePassword, About };

// The names of one open window: by the control's object name, and the
// controls that have none (a description each).
struct Spoken {
    // Holds empty names too, so a silent control is still listed here. Two controls with the same
    // object name share one key and the later one read wins.
    QMap<QString, QString> names;
    // Joined into the failure message of everyControlHasAName, so each text has to be enough to
    // find the control by.
    QStringList unnamed;
};

// A null object or one without an accessibility interface gives an empty string, which Read then
// counts as unnamed.
QString NameOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// A control is what the user meets: what takes the focus, shows text, or
// groups others. Scroll bars are named by the screen reader itself.
bool IsControl(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // A widget with no interface is passed over here, not reported as unnamed.
    if (!iface || iface->role() == QAccessible::ScrollBar) return false;
    // Tested before the role, so a widget that takes the focus counts whatever its role is. The
    // roles below decide for those the focus passes by, such as labels and frames.
    if (widget->focusPolicy() != Qt::NoFocus) return true;
    switch (iface->role()) {
    case QAccessible::StaticText:
    case QAccessible::Graphic:
    case QAccessible::Grouping:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::EditableText:
    case QAccessible::List: return true;
    default: return false;
    }
}

Spoken Read(QWidget* window) {
    Spoken spoken;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show with its window, so one hidden on purpose
        // is skipped.
        if (!widget->isVisibleTo(window) || !IsControl(widget)) continue;
        // Trimmed so that a name of blanks counts as none. It also drops the blank some captions
        // lead with: the label " Ｉ Ｄ" is compared below as "Ｉ Ｄ".
        const QString name = NameOf(widget).trimmed();
        if (!widget->objectName().isEmpty()) spoken.names[widget->objectName()] = name;
        // The class name goes in as well, because a control without a name may have no object name
        // either.
        if (name.isEmpty())
            spoken.unnamed << QStringLiteral("%1 \"%2\"")
                                  .arg(QLatin1String(widget->metaObject()->className()),
                                       widget->objectName());
    }
    // The menu bar's menus and their commands.
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (QAction* menu : bar->actions()) {
            // An action on the bar that opens no menu has a null menu(), and then contributes
            // itself alone.
            const QList<QAction*> commands = menu->menu() ? menu->menu()->actions()
                                                          : QList<QAction*>{};
            for (QAction* action : QList<QAction*>{menu} + commands) {
                const QString name = action->text();
                if (!action->objectName().isEmpty()) spoken.names[action->objectName()] = name;
                // Separators have no text by nature and are not held against the window.
                if (name.isEmpty() && !action->isSeparator())
                    spoken.unnamed << action->objectName();
            }
        }
        // The same bar once more, now through its accessibility children, since an action can have
        // a text that its interface does not pass on. With no interface the loop ends before its
        // first step.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
        for (int i = 0; iface && i < iface->childCount(); ++i)
            if (iface->child(i)->text(QAccessible::Name).isEmpty())
                spoken.unnamed << QStringLiteral("menu bar item %1").arg(i);
    }
    return spoken;
}

// Opens the window, reads what it speaks, and closes it again.
Spoken SpokenIn(Window which) {
    // Filled from inside the dialog's own event loop for the modal windows; it holds copies of the
    // strings, so it outlives the window that was read.
    Spoken spoken;
    window_test::Window run;
    run.entries.add(Entry{QStringLiteral("メール"), QStringLiteral("mail-id")});
    controls::Main main = run.controls();
    main.window->show();
    controls::ClickRow(main.itemList, 0);   // the ID label shows an ID
    // Read comes first because the close is what ends the dialog and lets the call that opened it
    // return.
    const auto readAndClose = [&spoken](QWidget* w) {
        spoken = Read(w);
        w->close();
    };
    // In the modal cases the answer is registered before the dialog is opened, since the opening
    // call does not return until the dialog has closed.
    switch (which) {
    case Window::Main: spoken = Read(main.window); break;
    case Window::Entry:
        window_test::OnEntryDialog([&](controls::EntryDialog& d) { readAndClose(d.window); });
        main.addButton->click();
        break;
    case Window::Login:
        modal::OnNext(readAndClose);
        LoginDialog::askPassword(text::Welcome + text::NoKeyFileYet);
        break;
    case Window::ChangePassword:
        modal::OnNext(readAndClose);
        LoginDialog::askNewPassword(main.window);
        break;
    case Window::About:
        modal::OnNext(readAndClose);
        AboutDialog::showOver(main.window, false);
        break;
    }
    return spoken;
}

}   // namespace

// Each data row builds its own main window through SpokenIn, so no row depends on what another
// left open or selected.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row. Discarding comes first, so that an answer no dialog took cannot
    // meet a dialog of the next row.
    void cleanup() {
        modal::DiscardPending();
        QVERIFY2(!modal::WatchdogFired(), "a dialog was left open");
    }

    void everyControlHasAName_data() {
        QTest::addColumn<Window>("window");
        QTest::newRow("main window") << Window::Main;
        QTest::newRow("entry dialog") << Window::Entry;
        QTest::newRow("login") << Window::Login;
        QTest::newRow("password change") << Window::ChangePassword;
        QTest::newRow("about box") << Window::About;
    }
    void everyControlHasAName() {
        QFETCH(Window, window);
        const Spoken spoken = SpokenIn(window);
        // Without this a window that did not open would pass, having no unnamed controls either.
        QVERIFY(!spoken.names.isEmpty());
        QVERIFY2(spoken.unnamed.isEmpty(), qPrintable(spoken.unnamed.join(u", ")));
    }

    // Fields are named after the label beside them; controls with a sign or a
    // picture for a caption say what they do.
    void nameOfControl_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("item list") << Window::Main << "itemList"
                                   << "項目の一覧";
        // The label speaks the ID itself: SpokenIn adds this entry and clicks its row before
        // reading.
        QTest::newRow("ID shown") << Window::Main << "idLabel"
                                  << "mail-id";
        QTest::newRow("add button") << Window::Main << "addButton"
                                    << "追加";
        QTest::newRow("item field") << Window::Entry << "itemEdit"
                                    << "項目";
        QTest::newRow("ID field") << Window::Entry << "idEdit"
                                  << "Ｉ Ｄ";
        QTest::newRow("candidate list") << Window::Entry << "candidateList"
                                        << "ID候補の一覧";
        QTest::newRow("take candidate") << Window::Entry << "takeCandidateButton"
                                        << "候補をIDへ";
        QTest::newRow("length field") << Window::Entry << "lengthEdit"
                                      << "字数";
        QTest::newRow("length spin") << Window::Entry << "lengthSpin"
                                     << "字数";
        QTest::newRow("spin up") << Window::Entry << "upArrow"
                                 << "増やす";
        QTest::newRow("spin down") << Window::Entry << "downArrow"
                                   << "減らす";
        QTest::newRow("options frame") << Window::Entry << "generatorFrame"
                                       << "I D 生成オプション";
        QTest::newRow("password") << Window::Login << "passwordEdit"
                                  << "パスワードを入力して下さい。";
        // The login and the password change both call their field passwordEdit, so the window
        // column is what tells the two rows apart.
        QTest::newRow("new password") << Window::ChangePassword << "passwordEdit"
                                      << "新しいパスワードを入力して下さい。";
        QTest::newRow("icon") << Window::About << "iconImage"
                              << "Vandorel のアイコン";
    }
    void nameOfControl() {
        QFETCH(Window, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        // A control that was not found gives an empty string here, which fails because no expected
        // name is empty.
        QCOMPARE(SpokenIn(window).names.value(control), name);
    }

    // The label's name is the ID it shows, so what the label is for has to come from the
    // description.
    void idShownIsDescribed() {
        window_test::Window run;
        QCOMPARE(QAccessible::queryAccessibleInterface(run.controls().idLabel)
                     ->text(QAccessible::Description),
                 QStringLiteral("選択した項目のID（クリックでコピー）"));
    }
};

VANDOREL_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
