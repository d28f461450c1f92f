// The windows' stored places from the key file: kept exactly while some of the
// title bar lies on a screen, brought onto the nearest screen otherwise.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "core/twips.h"
#include "support/session.h"
#include "support/test_main.h"
#include "support/wine.h"

using session::Folder;

namespace {

// Where the windows open: the main window, and the entry dialog when it opens.
struct Opened {
    QRect main;
    QRect entry;
};

// Writes both places into a key file in a fresh folder, logs in from it with the same password and
// reads where the two frames ended up. Without a key file or a running window there is nothing to
// return, so it aborts the whole test program instead of failing one row.
Opened OpenAt(QPoint mainPx, QPoint entryPx) {
    Folder folder;
    keyfile::Contents c;
    c.password = QStringLiteral("pw");
    c.settings.mainLeft = twips::FromPixels(mainPx.x());
    c.settings.mainTop = twips::FromPixels(mainPx.y());
    c.settings.entryLeft = twips::FromPixels(entryPx.x());
    c.settings.entryTop = twips::FromPixels(entryPx.y());
    if (!keyfile::Write(folder.keyFile(), c, keyfile::Keys{7, 30}).ok())
        qFatal("cannot write key file");
    auto run = session::LoggedIn(folder, c.password);
    if (!run) qFatal("the start-up ended");
    // Once a window is mapped, a place brought back is made good for its real frame.
    const int mapped = 200;
    QTest::qWait(mapped);
    Opened opened;
    opened.main = run->mainWindow()->frameGeometry();
    const controls::Main main(run->mainWindow());
    // The handler has to be in place before the click below opens the dialog. It fills
    // opened.entry through a reference to this local, then cancels, so that the run can go on to
    // its exit.
    window_test::OnEntryDialog([&](controls::EntryDialog& dialog) {
        QTest::qWait(mapped);
        opened.entry = dialog.window->frameGeometry();
        dialog.cancelButton->click();
    });
    main.addButton->click();
    main.exitWithoutSavingAction->trigger();
    return opened;
}

}   // namespace

class WindowPlacesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each row of the table too, so that a handler left waiting by a failed row cannot
    // act in the next one.
    void cleanup() { modal::DiscardPending(); }
    void placesOffEveryScreenComeBack_data();
    void placesOffEveryScreenComeBack();
};

void WindowPlacesTest::placesOffEveryScreenComeBack_data() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("expected");   // (-1, -1): the bottom-right corner
    QTest::newRow("on the screen") << QPoint(100, 80) << QPoint(100, 80);
    // With right() at 799 the stored x is 796: four columns of the frame still show, which is
    // enough to keep the place.
    QTest::newRow("title bar's left end on the screen")
        << QPoint(screen.right() - 3, screen.bottom() - 3)
        << QPoint(screen.right() - 3, screen.bottom() - 3);
    QTest::newRow("far right and below (30000 twips)") << QPoint(2000, 2000) << QPoint(-1, -1);
    // right() is the last column inside, so this is the first one outside. Only x is brought back;
    // y stays 50.
    QTest::newRow("just beyond the right edge") << QPoint(screen.right() + 1, 50) << QPoint(-1, 50);
    QTest::newRow("far left and above") << QPoint(-2000, -2000) << screen.topLeft();
    QTest::newRow("above the top edge") << QPoint(40, -300) << QPoint(40, screen.top());
}

void WindowPlacesTest::placesOffEveryScreenComeBack() {
    SKIP_UNDER_WINE("windows placed off the offscreen screen do not come back");
    QFETCH(QPoint, stored);
    QFETCH(QPoint, expected);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const Opened opened = OpenAt(stored, stored);
    for (const QRect& frame : {opened.main, opened.entry}) {
        // With the screen's edge at 800 and a frame 300 wide, want.x is 500. Each coordinate is
        // worked out by itself, so a row can mix -1 with a fixed value.
        const QPoint want(expected.x() == -1 ? screen.right() + 1 - frame.width() : expected.x(),
                          expected.y() == -1 ? screen.bottom() + 1 - frame.height() : expected.y());
        QCOMPARE(frame.topLeft(), want);
    }
}

VANDOREL_TEST_MAIN(WindowPlacesTest)
#include "tst_window_places.moc"
