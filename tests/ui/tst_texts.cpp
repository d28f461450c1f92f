// The windows' texts as the user reads them: the login dialog's labels hold
// their whole text, the toolkit's own texts are Japanese while the program's
// stay as they are, and message boxes break their lines evenly. Run at scale 1
// and, as ui_texts_scale2, at QT_SCALE_FACTOR=2.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>
#include <algorithm>

#include "core/register_check.h"
#include "resources/texts.h"
#include "support/main_window_alone.h"
#include "support/test_main.h"
#include "ui/login_dialog.h"
#include "widgets/message_box.h"

namespace {

qsizetype Count(const QList<QList<qreal>>& paragraphs) {
    qsizetype n = 0;
    for (const QList<qreal>& p : paragraphs) n += p.size();
    return n;
}

// Every text a window shows: its title, labels, buttons, frames and menus.
QStringList Texts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (auto* l : window->findChildren<QLabel*>()) texts << l->text();
    for (auto* b : window->findChildren<QAbstractButton*>()) texts << b->text();
    for (auto* g : window->findChildren<QGroupBox*>()) texts << g->title();
    for (auto* m : window->findChildren<QMenu*>()) {
        texts << m->title();
        for (QAction* a : m->actions()) texts << a->text();
    }
    return texts;
}

// The texts of every window of the program, each opened as the user opens it.
QStringList AllWindowTexts() {
    QStringList texts;
    window_test::Window run;
    const controls::Main m = run.controls();
    texts << Texts(m.window);
    window_test::OnEntryDialog([&](controls::EntryDialog& d) {
        texts << Texts(d.window);
        modal::OnNext([&](QWidget* box) {
            texts << Texts(box);
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        d.registerButton->click();   // both fields empty: a message box
        d.cancelButton->click();
    });
    m.addButton->click();
    modal::OnNext([&](QWidget* w) {
        texts << Texts(w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    m.changePasswordAction->trigger();
    modal::OnNext([&](QWidget* w) {
        texts << Texts(w);
        controls::Find<QPushButton>(w, "okButton")->click();
    });
    m.aboutAction->trigger();
    modal::OnNext([&](QWidget* w) {
        texts << Texts(w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    LoginDialog::askPassword(text::Welcome + text::KeyFileExists);
    return texts;
}

}   // namespace

class TestTexts : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        modal::DiscardPending();
        QVERIFY2(!modal::WatchdogFired(), "a dialog or message box was left open");
    }

    // Each label of the login dialog holds its whole text, in both modes, from
    // the place it has in the layout (only its right edge moves, inside the window).
    void loginLabelsHoldTheirText_data() {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("welcome");
        QTest::newRow("login, no key file") << false << QString(text::Welcome + text::NoKeyFileYet);
        QTest::newRow("login, key file") << false << QString(text::Welcome + text::KeyFileExists);
        QTest::newRow("change password") << true << QString(text::ChangeLabel);
    }
    void loginLabelsHoldTheirText() {
        QFETCH(bool, change);
        QFETCH(QString, welcome);
        struct Seen {
            QString text;
            QRect geometry;
            int needed;
        };
        QList<Seen> seen;
        int clientWidth = 0;
        modal::OnNext([&](QWidget* w) {
            const controls::Login d(w);
            clientWidth = w->width();
            for (QLabel* label : {d.welcomeLabel, d.promptLabel})
                seen << Seen{label->text(), label->geometry(),
                             label->fontMetrics().horizontalAdvance(label->text())};
            d.cancelButton->click();
        });
        window_test::Window run;
        if (change) LoginDialog::askNewPassword(run.window.get());
        else LoginDialog::askPassword(welcome);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].text, welcome);
        QCOMPARE(seen[1].text, change ? text::ChangePrompt : text::LoginPrompt);
        const QList<QPoint> places = {QPoint(240 / 15, 120 / 15), QPoint(240 / 15, 360 / 15)};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(seen[i].geometry.topLeft(), places[i]);
            QCOMPARE(seen[i].geometry.height(), 255 / 15);
            QVERIFY2(seen[i].geometry.width() >= seen[i].needed,
                     qPrintable(QStringLiteral("%1: %2 px for %3 px of text")
                                    .arg(seen[i].text)
                                    .arg(seen[i].geometry.width())
                                    .arg(seen[i].needed)));
            QVERIFY(seen[i].geometry.right() < clientWidth);
        }
    }

    // A text field's context menu speaks Japanese.
    void toolkitTextsInJapanese() {
        QLineEdit field;
        field.setText(QStringLiteral("abc"));
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList items;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) items << a->text().section(QLatin1Char('\t'), 0, 0);
        QCOMPARE(items, (QStringList{"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)", "コピー(&C)",
                                     "貼り付け(&P)", "削除", "すべてを選択"}));
    }

    // No text of the program's windows changes with the toolkit's translation;
    // the message box's button reads "OK" with it and without it.
    void programTextsUnchangedByTranslation() {
        auto* translator = qApp->findChild<QTranslator*>();
        QVERIFY(translator);
        const QStringList translated = AllWindowTexts();
        QVERIFY(translated.contains(QStringLiteral("OK")));
        QCoreApplication::removeTranslator(translator);
        const QStringList untranslated = AllWindowTexts();
        QCoreApplication::installTranslator(translator);
        QCOMPARE(translated, untranslated);
    }

    // A message box breaks its text into no more lines than the toolkit's own
    // box does, and no paragraph ends on a line of only a few characters (less
    // than a third as wide as its widest line); the label shows every line.
    void messageBoxLinesEven_data() {
        QTest::addColumn<QString>("text");
        const QString path = QStringLiteral("/home/hanako/vandorel/List.dat");
        QTest::newRow("password characters") << text::BadPasswordChars;
        QTest::newRow("ID characters") << text::BadIdChars;
        QTest::newRow("item name") << text::BadItemName;
        QTest::newRow("list full") << register_check::Message(register_check::Problem::ListFull);
        QTest::newRow("not set") << QString(text::NeitherSetFirst + text::NotSetEnding);
        QTest::newRow("damaged") << text::KeyFileDamaged.arg(12).arg(text::DamageMissingId, path);
        QTest::newRow("cut off") << text::KeyFileUnended.arg(QStringLiteral("65536"),
                                                             text::UnendedLastEntry.arg(
                                                                 QStringLiteral("ネット銀行")),
                                                             path);
        QTest::newRow("cut off, no entry")
            << text::KeyFileUnended.arg(QStringLiteral("6"), text::UnendedNoEntry, path);
        QTest::newRow("save failed")
            << text::SaveFailed.arg(QStringLiteral("ディスクに空きがありません"), path);
        QTest::newRow("save too large")
            << text::SaveFailed.arg(path, text::SaveTooLarge.arg(QStringLiteral("64.1")).arg(64));
        QTest::newRow("save bad ID") << text::SaveBadId.arg(QStringLiteral("ネット銀行"));
        QTest::newRow("save bad item") << text::SaveBadItem.arg(QStringLiteral("社内 VPN"));
        QTest::newRow("clipboard in use") << text::ClipboardInUse;
    }
    void messageBoxLinesEven() {
        QFETCH(QString, text);
        // The toolkit's own box for the same text, as the reference.
        QMessageBox plain(QMessageBox::Warning, text::AppTitle, text, QMessageBox::Ok);
        plain.setTextFormat(Qt::PlainText);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        auto* plainLabel = plain.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const qsizetype plainLines = Count(
            widgets::WrappedLines(text, plainLabel->font(), plainLabel->contentsRect().width()));
        plain.close();

        QList<QList<qreal>> lines;
        QRect box;
        bool shown = false;
        modal::OnNext([&](QWidget* w) {
            // A later pass of the layout (the window system's own, on X11) keeps the lines.
            QCoreApplication::postEvent(w, new QEvent(QEvent::LayoutRequest));
            QCoreApplication::sendPostedEvents();
            auto* label = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QCOMPARE(label->text(), text);
            lines = widgets::WrappedLines(text, label->font(), label->contentsRect().width());
            const QSize need = label->wordWrap()
                                   ? QSize(label->width(), label->heightForWidth(label->width()))
                                   : label->sizeHint();
            shown = label->width() >= need.width() && label->height() >= need.height();
            box = w->frameGeometry();
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        });
        window_test::Window run;
        widgets::MessageBox(run.window.get(), text, widgets::Icon::Exclamation);
        QVERIFY(shown);
        QVERIFY2(Count(lines) <= plainLines,
                 qPrintable(QStringLiteral("%1 lines, the toolkit's box %2")
                                .arg(Count(lines))
                                .arg(plainLines)));
        for (const QList<qreal>& paragraph : lines) {
            if (paragraph.size() < 2) continue;
            const qreal widest = *std::max_element(paragraph.begin(), paragraph.end());
            QVERIFY2(
                paragraph.last() >= widest / 3,
                qPrintable(
                    QStringLiteral("last line %1 px of %2").arg(paragraph.last()).arg(widest)));
        }
        QVERIFY(box.width() <= run.window->screen()->availableGeometry().width());
    }
};

VANDOREL_TEST_MAIN(TestTexts)
#include "tst_texts.moc"
