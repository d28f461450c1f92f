// The faces the windows are drawn in, chosen by what fits: the first face of
// a list that the system has whose line fits the box, at a smaller size when
// none does; and every box that shows text in the windows holds its line and
// draws its ink whole.
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTest>

#include "support/main_window_alone.h"
#include "support/test_main.h"
#include "widgets/look.h"

namespace {

const QString kMissing = QStringLiteral("No Such Face Anywhere");

// A widget that shows a line of text: the line of its face, and the height of
// the box its text is drawn in (and cut at).
struct TextBox {
    QString widget;
    QString face;
    int line;
    int box;
};

TextBox Measured(const QWidget* widget, int box) {
    return {widget->objectName(), widget->font().family(), QFontMetrics(widget->font()).height(),
            box};
}

QList<TextBox> TextBoxes(QWidget* window) {
    QList<TextBox> boxes;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(window)) continue;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame()
                               ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option,
                                                            edit)
                               : 0;
        const QRect inside = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option,
                                                           edit);
        boxes.append(Measured(edit, inside.marginsRemoved(edit->textMargins()).height()));
    }
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window) && !label->text().isEmpty())
            boxes.append(Measured(label, label->contentsRect().height()));
    for (QCheckBox* check : window->findChildren<QCheckBox*>())
        if (check->isVisibleTo(window)) boxes.append(Measured(check, check->height()));
    return boxes;
}

// The pixel rows a text's ink takes in face, drawn where nothing cuts it.
int FreeInkRows(const QFont& face, const QString& text) {
    const QFontMetrics metrics(face);
    QImage image(metrics.horizontalAdvance(text) + 8, 4 * metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(face);
    painter.setPen(Qt::black);
    painter.drawText(4, 2 * metrics.height(), text);
    painter.end();
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 255) {
                ++rows;
                break;
            }
    }
    return rows;
}

// The pixel rows a text's ink takes in a control, as it draws it: those in
// which the control with the text differs from the control without it.
template <class Control>
int ShownInkRows(Control* control, const QString& text) {
    control->setText(QString());
    const QImage without = control->grab().toImage();
    control->setText(text);
    const QImage with = control->grab().toImage();
    int rows = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ++rows;
                break;
            }
    return rows;
}

}   // namespace

class TestFaces : public QObject {
    Q_OBJECT
private slots:
    // The first face that is there and fits; a missing face is passed over, a
    // face whose line is too tall too. With no face that fits at the size,
    // the largest size at which one does.
    void faceThatFits_data() {
        QTest::addColumn<QStringList>("faces");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("chosen");                       // empty: the toolkit's default
        const QString tall = QStringLiteral("Noto Sans CJK JP");   // 17 pixels at 12
        const QString fitting = QStringLiteral("VL PGothic");      // 12 pixels at 12
        QTest::newRow("first fits") << QStringList{fitting, tall} << 12 << fitting;
        QTest::newRow("missing, then fits") << QStringList{kMissing, fitting} << 12 << fitting;
        QTest::newRow("too tall, then fits") << QStringList{tall, fitting} << 12 << fitting;
        QTest::newRow("a box tall enough for the first")
            << QStringList{tall, fitting} << 18 << tall;
        QTest::newRow("only a tall one: smaller") << QStringList{kMissing, tall} << 12 << tall;
        QTest::newRow("none there") << QStringList{kMissing} << 12 << QString();
    }
    void faceThatFits() {
        QFETCH(QStringList, faces);
        QFETCH(int, box);
        QFETCH(QString, chosen);
        for (const QString& face : faces)
            if (face != kMissing && !QFontDatabase::hasFamily(face))
                QSKIP(qPrintable(face + QStringLiteral(" is not installed")));
        const QFont font = widgets::FaceThatFits(faces, 12, box);
        const QString family = chosen.isEmpty() ? QApplication::font().family() : chosen;
        QCOMPARE(font.families().value(0), family);
        QVERIFY(QFontMetrics(font).height() <= box);
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        if (font.pixelSize() < 12) QVERIFY(QFontMetrics(larger).height() > box);
        else QCOMPARE(font.pixelSize(), 12);
    }

    // Every field, label and check box of the windows holds the line of the
    // face it is drawn in, and the list rows the line of theirs: no descender
    // is cut. The tightest of those boxes is the one the face was chosen for.
    void boxesHoldTheirLine() {
        window_test::Window run;
        run.entries.reset({Entry{QStringLiteral("銀行"), QStringLiteral("gjpqy@")}});
        run.window->showWithFocusInList();
        QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
        QList<TextBox> boxes = TextBoxes(run.window.get());
        bool opened = false;
        window_test::OnEntryDialog([&](controls::EntryDialog& d) {
            d.generateButton->click();
            boxes += TextBoxes(d.window);
            const QRect row = d.candidateList->visualRect(d.candidateList->model()->index(0, 0));
            QVERIFY2(QFontMetrics(d.candidateList->font()).height() <= row.height(),
                     qPrintable(d.candidateList->font().family()));
            opened = true;
            d.cancelButton->click();
        });
        run.controls().addButton->click();
        QVERIFY(opened);
        const widgets::ListBox* list = run.controls().itemList;
        QVERIFY(QFontMetrics(list->font()).height() <=
                list->visualRect(list->model()->index(0, 0)).height());

        int tightest = std::numeric_limits<int>::max();
        for (const TextBox& each : std::as_const(boxes)) {
            QVERIFY2(each.line <= each.box,
                     qPrintable(QStringLiteral("%1: a %2-pixel line in %3 pixels (%4)")
                                    .arg(each.widget)
                                    .arg(each.line)
                                    .arg(each.box)
                                    .arg(each.face)));
            tightest = qMin(tightest, each.box);
        }
        QCOMPARE(tightest, widgets::kTightestTextBox);
    }

    // What the fields and the ID label show is drawn whole: the descenders of
    // the ID's characters and of full-width letters, and the marks above kana.
    void fieldsShowWholeInk_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("ID's characters") << QStringLiteral("gjpqy_@|Q$");
        QTest::newRow("full-width and kana") << QStringLiteral("Ｇｍａｉｌ ｇｊｙ ダぽガ");
    }
    void fieldsShowWholeInk() {
        QFETCH(QString, text);
        window_test::Window run;
        run.entries.reset({Entry{QStringLiteral("銀行"), QStringLiteral("b-1")}});
        run.window->showWithFocusInList();
        QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
        const controls::Main m = run.controls();
        QCOMPARE(ShownInkRows(m.idLabel, text), FreeInkRows(m.idLabel->font(), text));
        bool checked = false;
        window_test::OnEntryDialog([&](controls::EntryDialog& d) {
            d.registerButton->setFocus();   // no text cursor in the fields
            for (QLineEdit* field : {d.itemEdit, d.idEdit})
                QCOMPARE(ShownInkRows(field, text), FreeInkRows(field->font(), text));
            checked = true;
            d.cancelButton->click();
        });
        m.addButton->click();
        QVERIFY(checked);
    }
};

VANDOREL_TEST_MAIN(TestFaces)
#include "tst_faces.moc"
