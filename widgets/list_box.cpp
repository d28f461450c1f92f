#include "widgets/list_box.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtMath>
#include <cmath>

#include "widgets/look.h"

namespace widgets {

namespace {

// The device pixels the deepest descender of an ID's characters ("!" to "~")
// takes below the baseline, in face at ratio, as the rasterizer draws it.
int DescenderPixels(const QFont& face, qreal ratio) {
    static QHash<QString, int> known;
    const QString key = face.key() + QLatin1Char('@') + QString::number(ratio);
    if (const auto found = known.constFind(key); found != known.constEnd()) return *found;
    QString alphabet;
    for (char c = '!'; c <= '~'; ++c) alphabet += QLatin1Char(c);
    const int baseline = 40;
    QImage image(qCeil(QFontMetricsF(face).horizontalAdvance(alphabet) * ratio) + 8,
                 qCeil(80 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(face);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(2, baseline), alphabet);
    painter.end();
    int last = qRound(baseline * ratio) - 1;
    for (int y = qRound(baseline * ratio); y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 255) {
                last = y;
                break;
            }
    return known[key] = last - qRound(baseline * ratio) + 1;
}

// Draws a row's text with its baseline the line's ascent, rounded up to a
// whole device pixel, below the row's top, but never so low that the deepest
// descender of an ID's characters leaves the row: a row holds every character
// of an ID whole at every scale. (Centred, the line may land half a pixel
// lower and lose the descenders' last pixel.)
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QString text = row.text;
        row.text.clear();   // the style draws the row's background and focus
        const QWidget* widget = row.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);
        if (text.isEmpty()) return;
        const bool selected = row.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = !(row.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (row.state & QStyle::State_Active)
                                               ? QPalette::Active
                                               : QPalette::Inactive;
        const qreal ratio = painter->device()->devicePixelRatioF();
        const int top = qRound(row.rect.top() * ratio);
        const int bottom = qRound((row.rect.bottom() + 1) * ratio);
        const int baseline = qMin(top + qCeil(QFontMetricsF(row.font).ascent() * ratio),
                                  bottom - DescenderPixels(row.font, ratio));
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        painter->save();
        painter->setClipRect(row.rect);
        painter->setFont(row.font);
        painter->setPen(
            row.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QPointF(row.rect.left() + margin, baseline / ratio), text);
        painter->restore();
    }
};

}   // namespace

ListBox::ListBox(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The sunken two-pixel border of a list box; the rows fill what it leaves.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFont(ListFace());
    // Every row is one line of one height: the view need not lay out each row's
    // text to learn its size, which counts with tens of thousands of rows.
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);   // cut at the edge, no "…"
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new RowDelegate(this));
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
}

void ListBox::setModel(QAbstractItemModel* model) {
    QListView::setModel(model);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        keepCurrentOnSelection();
        if (!assigning_) emit rowClicked(selectedRow());
    });
}

int ListBox::selectedRow() const {
    if (!selectionModel()) return -1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::setSelectedRow(int row) {
    assigning_ = true;
    if (row < 0) clearSelection();
    else {
        const QModelIndex index = model()->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        // Shown, also when it was the current row already: a row the program
        // moved keeps being current, and the view scrolls only to a new one.
        scrollTo(index);
    }
    assigning_ = false;
    emit rowClicked(selectedRow());
}

void ListBox::prepareFace(const QStringList& rows) {
    if (rows.isEmpty()) return;
    const QFont face = ListFace();
    // As the window's backing store draws: the same glyphs, kept by the face.
    QImage image(8 * kListRowHeight, kListRowHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(face);
    for (const QString& row : rows) painter.drawText(0, kListRowHeight, row);
    painter.end();
    // And what the rows' delegate measures of the face before it draws the
    // first row (all of an ID's characters drawn once), at the ratio the
    // screen draws at.
    DescenderPixels(face, qApp->devicePixelRatio());
}

QString ListBox::rowText(int row) const {
    return model() ? model()->index(row, 0).data().toString() : QString();
}

// Every user action on a row selects that row alone: no deselecting with Ctrl,
// and nothing at all where there is no row.
QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent*) const {
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

// With no current row the view answers every move key with the first row; End
// goes to the last.
QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (!currentIndex().isValid() && action == MoveEnd && model() && model()->rowCount() > 0)
        return model()->index(model()->rowCount() - 1, 0);
    return QListView::moveCursor(action, modifiers);
}

// The view makes the first row current when it gets the focus with no current
// row; here that row stays unselected, so the first move key must select the
// first row, not the one after it.
void ListBox::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    keepCurrentOnSelection();
}

// The view would put the current row's text on the clipboard for the copy keys:
// in the main list that is the item name, not the ID the user means to copy,
// and in the candidate list a new password without the mark that keeps it out
// of clipboard histories. Only the program's own copy commands copy.
void ListBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

// The view selects a row, and makes it current, with any button, and raises
// its double-click for any; here the other buttons do nothing at all.
void ListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) QListView::mousePressEvent(event);
    else event->accept();
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) QListView::mouseReleaseEvent(event);
    else event->accept();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) QListView::mouseDoubleClickEvent(event);
    else event->accept();
}

void ListBox::keepCurrentOnSelection() {
    QItemSelectionModel* selection = selectionModel();
    if (!selection) return;
    const int selected = selectedRow();
    if (selected < 0) {
        if (currentIndex().isValid())
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else if (currentIndex().row() != selected) {
        selection->setCurrentIndex(model()->index(selected, 0), QItemSelectionModel::NoUpdate);
    }
}

// No horizontal scrolling: a row wider than the list is cut at its right edge.
void ListBox::updateGeometries() {
    QListView::updateGeometries();
    horizontalScrollBar()->setRange(0, 0);
}

}   // namespace widgets
