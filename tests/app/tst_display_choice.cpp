// Which window system the program starts on, from what the start-up finds.
#include <QTest>

#include "app/environment.h"
#include "support/test_main.h"

// Tests the decision alone: the answers of the displays come from the row, so neither an X server
// nor a Wayland compositor is needed.
class TestDisplayChoice : public QObject {
    Q_OBJECT
private slots:
    // The last column fixes the order of the questions as well as the result, because asking a
    // display that does not matter can cost time at the start.
    void choose_data() {
        QTest::addColumn<QString>("chosen");   // -platform or QT_QPA_PLATFORM
        QTest::addColumn<QString>("x");        // DISPLAY
        QTest::addColumn<bool>("xAnswers");
        QTest::addColumn<QString>("wayland");   // WAYLAND_DISPLAY
        QTest::addColumn<bool>("waylandThere");
        QTest::addColumn<QString>("platform");   // asked of the toolkit; empty: its own choice
        QTest::addColumn<QString>("problem");    // in the line printed; empty: none
        QTest::addColumn<QString>("probed");     // which displays were asked: x, w
        const QString none;
        // Nothing chosen: X where it answers, Wayland natively only without X.
        QTest::newRow("X") << none << ":0" << true << none << false << "xcb" << none << "x";
        // X wins although Wayland is there too, and Wayland is not even asked.
        QTest::newRow("Wayland desktop with XWayland")
            << none << ":0" << true << "wayland-0" << true << "xcb" << none << "x";
        QTest::newRow("Wayland without X")
            << none << none << false << "wayland-0" << true << "wayland" << none << "w";
        // The order matters: X is asked first, and only its failure leads to Wayland, hence "xw".
        QTest::newRow("X gone, Wayland there")
            << none << ":0" << false << "wayland-0" << true << "wayland" << none << "xw";
        // With both variables empty there is nothing to ask, and the problem says so instead of
        // listing attempts.
        QTest::newRow("nothing set") << none << none << false << none << false << none
                                     << "DISPLAY も WAYLAND_DISPLAY も設定されていません"
                                     << "";
        QTest::newRow("X gone") << none << ":7" << false << none << false << none << "DISPLAY=:7"
                                << "x";
        QTest::newRow("both gone") << none << ":7" << false << "wayland-9" << false << none
                                   << "DISPLAY=:7、WAYLAND_DISPLAY=wayland-9"
                                   << "xw";
        // The user's choice stands.
        QTest::newRow("Wayland chosen beside X")
            << "wayland"
            << ":0" << true << "wayland-0" << true << none << none << "w";
        // The platform stays empty because the toolkit follows the user's choice by itself; the
        // start-up only checks that the display is there.
        QTest::newRow("X chosen") << "xcb"
                                  << ":0" << true << "wayland-0" << true << none << none << "x";
        // With DISPLAY empty, X is not asked. The Wayland display that is there does not step in
        // for the platform the user chose.
        QTest::newRow("X chosen, not there")
            << "xcb" << none << false << "wayland-0" << true << none << "Qt のプラットフォーム xcb"
            << "";
        // The variant wayland-egl is checked as Wayland. X would answer, but is neither asked nor
        // used instead.
        QTest::newRow("Wayland chosen, not there")
            << "wayland-egl"
            << ":0" << true << "wayland-5" << false << none << "WAYLAND_DISPLAY=wayland-5"
            << "w";
        // The list's own order decides, so Wayland is asked before X, the reverse of the order
        // without a choice. It is asked even though WAYLAND_DISPLAY is empty.
        QTest::newRow("list, the second there")
            << "wayland;xcb"
            << ":0" << true << none << false << none << none << "wx";
        // What follows the colon is options for the plug-in; only the name before it decides which
        // display is asked.
        QTest::newRow("with options") << "xcb:nograb"
                                      << ":0" << true << none << false << none << none << "x";
        QTest::newRow("offscreen, no display")
            << "offscreen" << none << false << none << false << none << none << "";
        // Like offscreen, vnc needs no display, so X is left alone even though it would answer.
        QTest::newRow("vnc beside X") << "vnc:size=800x600"
                                      << ":0" << true << none << false << none << none << "";
    }
    void choose() {
        QFETCH(QString, chosen);
        QFETCH(QString, x);
        QFETCH(bool, xAnswers);
        QFETCH(QString, wayland);
        QFETCH(bool, waylandThere);
        QFETCH(QString, platform);
        QFETCH(QString, problem);
        QFETCH(QString, probed);
        QString asked;
        environment::Displays displays{chosen, x, wayland,
                                       [&] {
                                           asked += u'x';
                                           return xAnswers;
                                       },
                                       [&] {
                                           asked += u'w';
                                           return waylandThere;
                                       }};
        const environment::Choice choice = environment::Choose(displays);
        QCOMPARE(choice.platform, platform);
        // An expected problem is only searched for, since the row gives just the telling part of a
        // longer line. An empty one is compared exactly, because every text contains the empty
        // string.
        if (problem.isEmpty()) QCOMPARE(choice.problem, QString());
        else QVERIFY2(choice.problem.contains(problem), qPrintable(choice.problem));
        // Also catches a display asked twice: "xx" is not "x".
        QCOMPARE(asked, probed);
    }
};

VANDOREL_TEST_MAIN(TestDisplayChoice)
#include "tst_display_choice.moc"
