// The main window's client area below its menu bar is its table's 4680 × 3000
// twips, in every style the toolkit has: the window's height is the menu
// bar's as the window lays it out (with the line some styles leave below it)
// and the 200 pixels under it.
#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>

#include "core/twips.h"
#include "support/main_window_alone.h"
#include "support/test_main.h"

class TestClientArea : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { style_ = QApplication::style()->name(); }
    void cleanup() { QApplication::setStyle(style_); }
    void underTheMenuBar_data();
    void underTheMenuBar();

private:
    QString style_;
};

void TestClientArea::underTheMenuBar_data() {
    QTest::addColumn<QString>("style");
    // Windows' styles leave a line below the menu bar, which the window's own
    // layout counts and the menu bar's preferred size does not.
    for (const QString& style : QStyleFactory::keys()) QTest::newRow(qPrintable(style)) << style;
}

void TestClientArea::underTheMenuBar() {
    QFETCH(QString, style);
    QApplication::setStyle(style);
    window_test::Window run;
    MainWindow* window = run.window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect client = window->centralWidget()->geometry();
    QCOMPARE(client.top(), window->menuBar()->geometry().bottom() + 1);
    QCOMPARE(client.size(), QSize(twips::Px(4680), twips::Px(3000)));
    QCOMPARE(window->height() - client.top(), twips::Px(3000));
}

VANDOREL_TEST_MAIN(TestClientArea)
#include "tst_client_area.moc"
