#include "widgets/message_box.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

#include "platform/windowing/placement.h"
#include "resources/texts.h"

namespace widgets {

QList<QList<qreal>> WrappedLines(const QString& text, const QFont& font, int width) {
    QList<QList<qreal>> paragraphs;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<qreal> lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(line.naturalTextWidth());
        }
        layout.endLayout();
        paragraphs.append(lines);
    }
    return paragraphs;
}

namespace {

qsizetype LineCount(const QList<QList<qreal>>& paragraphs) {
    qsizetype count = 0;
    for (const QList<qreal>& lines : paragraphs) count += lines.size();
    return count;
}

// How full the emptiest last line of a wrapped paragraph is, against the
// paragraph's widest line (1 when no paragraph wraps).
qreal LastLineFill(const QList<QList<qreal>>& paragraphs) {
    qreal fill = 1;
    for (const QList<qreal>& lines : paragraphs) {
        if (lines.size() < 2) continue;
        const qreal widest = *std::max_element(lines.begin(), lines.end());
        if (widest > 0) fill = qMin(fill, lines.last() / widest);
    }
    return fill;
}

// The text width for even lines: no more lines than the text needs at
// usualWidth (the toolkit's own choice), and the last line of every paragraph
// at least half as wide as its widest line where some width up to widest allows
// it; the narrowest such width, so the lines come out of even length.
int BalancedWidth(const QString& text, const QFont& font, int usualWidth, int widest) {
    const qsizetype fewest = LineCount(WrappedLines(text, font, usualWidth));
    int best = usualWidth;
    qreal bestFill = -1;
    for (int width = qMax(widest, usualWidth); width > 0; --width) {
        const QList<QList<qreal>> lines = WrappedLines(text, font, width);
        if (LineCount(lines) > fewest) break;   // narrower still only adds lines
        const qreal fill = qMin(LastLineFill(lines), qreal(0.5));
        if (fill >= bestFill) {
            bestFill = fill;
            best = width;
        }
    }
    return best;
}

// The box as the toolkit lays it out, then narrowed so that its text breaks
// into even lines (the toolkit breaks at a fixed width, whatever is left over).
class Box : public QMessageBox {
public:
    Box(Icon icon, const QString& text, QWidget* parent)
        : QMessageBox(icon, text::AppTitle, text, QMessageBox::NoButton, parent) {
        setTextFormat(Qt::PlainText);
    }

protected:
    // The toolkit sizes the box anew at every pass of its layout; once the lines
    // are balanced, a pass only places the controls in the box as it is.
    bool event(QEvent* event) override {
        if (balanced_ && event->type() == QEvent::LayoutRequest) return QDialog::event(event);
        return QMessageBox::event(event);
    }
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);   // sizes the box for the text, centres it
        if (event->spontaneous()) return;
        balanceLines();
        // Centred over a window near the screen's edge, a box wider than it
        // would hang over the edge.
        platform::KeepOnScreen(this);
    }

private:
    bool balanced_ = false;

    void balanceLines() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || !label->wordWrap()) return;   // one line each: nothing to break
        layout()->activate();
        const int margins = label->width() - label->contentsRect().width();
        const int usual = label->contentsRect().width();
        // A wider box only where it spares a lone last line: at most 5/8 of the screen.
        const int widestBox = qMax(width(), screen()->availableGeometry().width() * 5 / 8);
        const int text = BalancedWidth(label->text(), label->font(), usual,
                                       usual + widestBox - width());
        label->setFixedWidth(text + margins);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->activate();
        const int boxWidth = layout()->totalMinimumSize().width();
        setFixedSize(boxWidth, layout()->totalHeightForWidth(boxWidth));
        layout()->setSizeConstraint(QLayout::SetNoConstraint);   // the box keeps this size
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        balanced_ = true;
    }
};

}   // namespace

void MessageBox(QWidget* parent, const QString& text, Icon icon) {
    Box box(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, text, parent);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    ok->setText(text::Ok);   // never the toolkit's translation
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool Ask(QWidget* parent, const QString& text, const Choice& yes, const Choice& no) {
    Box box(QMessageBox::Warning, text, parent);
    QPushButton* yesButton = box.addButton(yes.caption, QMessageBox::AcceptRole);
    QPushButton* noButton = box.addButton(no.caption, QMessageBox::RejectRole);
    yesButton->setObjectName(QLatin1String(yes.name));
    noButton->setObjectName(QLatin1String(no.name));
    // Doing nothing is the safe answer: Enter and Esc give it.
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.exec();
    return box.clickedButton() == yesButton;
}

}   // namespace widgets
