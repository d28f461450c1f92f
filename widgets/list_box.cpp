#include "widgets/list_box.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "widgets/look.h"

namespace widgets {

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
    else
        selectionModel()->setCurrentIndex(model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect);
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
