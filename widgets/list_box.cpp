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

// How far a text's ink reaches from its baseline, in device pixels: rows
// above it, rows below it.
struct Ink {
    int above = 0;
    int below = 0;
};

// The ink of text in face at ratio, as the rasterizer draws it.
Ink InkOf(const QFont& face, qreal ratio, const QString& text) {
    const QFontMetricsF metrics(face);
    const qreal baseline = 2 * metrics.height();
    QImage image(qCeil((metrics.horizontalAdvance(text) + 2 * metrics.height()) * ratio),
                 qCeil(4 * metrics.height() * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(face);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(metrics.height(), baseline), text);
    painter.end();
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 255) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    }
    if (first < 0) return {};
    const int device = qRound(baseline * ratio);   // the first pixel row below the baseline
    return {qMax(0, device - first), qMax(0, last - device + 1)};
}

QString FaceAtRatio(const QFont& face, qreal ratio) {
    return face.key() + QLatin1Char('@') + QString::number(ratio);
}

// The device pixels the deepest descender of an ID's characters ("!" to "~")
// takes below the baseline, in face at ratio.
int DescenderPixels(const QFont& face, qreal ratio) {
    static QHash<QString, int> known;
    const QString key = FaceAtRatio(face, ratio);
    if (const auto found = known.constFind(key); found != known.constEnd()) return *found;
    QString alphabet;
    for (char c = '!'; c <= '~'; ++c) alphabet += QLatin1Char(c);
    return known[key] = InkOf(face, ratio, alphabet).below;
}

// The ink of the first `count` characters of text, from that of each
// character, which is measured once for a face at a ratio.
Ink InkOfCharacters(const QFont& face, qreal ratio, QStringView text, qsizetype count) {
    static QHash<QString, QHash<char32_t, Ink>> known;
    QHash<char32_t, Ink>& characters = known[FaceAtRatio(face, ratio)];
    Ink ink;
    for (const char32_t c : text.left(count).toUcs4()) {
        auto found = characters.constFind(c);
        if (found == characters.constEnd())
            found = characters.insert(c, InkOf(face, ratio, QString::fromUcs4(&c, 1)));
        ink.above = qMax(ink.above, found->above);
        ink.below = qMax(ink.below, found->below);
    }
    return ink;
}

// The characters of a row that its list may show: no character is narrower
// than two pixels.
qsizetype ShownCharacters(int width) { return qMax(1, width / 2); }

// Where a row's text is drawn from (its baseline), in device pixels, between
// top and bottom. The line's ascent, rounded up to a whole device pixel, below
// the top, but never so low that the deepest descender of an ID's characters
// leaves the row: every row holds an ID whole, and all rows of IDs and plain
// names sit alike. (Centred, the line may land half a pixel lower and lose
// the descenders' last pixel.) A row whose own characters reach further (the
// full-width g, j and y below, a voicing mark above at twice the scale) is
// moved by the pixels it needs, if the row can hold its ink whole; if it
// cannot, its lowest ink is kept and its highest may lose a pixel's row.
int RowBaseline(const QFont& face, qreal ratio, int top, int bottom, Ink ink) {
    const int usual = qMin(top + qCeil(QFontMetricsF(face).ascent() * ratio),
                           bottom - DescenderPixels(face, ratio));
    const int highest = top + ink.above;     // the least baseline that keeps the top
    const int lowest = bottom - ink.below;   // the greatest that keeps the bottom
    if (highest > lowest) return lowest;
    return qBound(highest, usual, lowest);
}

// Draws a row's text at its baseline, cut at the row's edges.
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
        const int baseline = RowBaseline(row.font, ratio, qRound(row.rect.top() * ratio),
                                         qRound((row.rect.bottom() + 1) * ratio),
                                         InkOfCharacters(row.font, ratio, text,
                                                         ShownCharacters(row.rect.width())));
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
        // (Not before the list is shown: laid out then, before its style is
        // applied, the rows would keep the height of the face's line.)
        if (isVisible()) scrollTo(index);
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
    // first rows (all of an ID's characters, and the characters these rows
    // begin with, more than a list shows), at the ratio the screen draws at.
    const qreal ratio = qApp->devicePixelRatio();
    DescenderPixels(face, ratio);
    for (const QString& row : rows) InkOfCharacters(face, ratio, row, 64);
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
