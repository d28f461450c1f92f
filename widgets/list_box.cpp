#include "widgets/list_box.h"

#include <QItemSelectionModel>

namespace widgets {

ListBox::ListBox(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
}

void ListBox::setModel(QAbstractItemModel* model) {
    QListView::setModel(model);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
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
    else selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    assigning_ = false;
    emit rowClicked(selectedRow());
}

QString ListBox::rowText(int row) const {
    return model() ? model()->index(row, 0).data().toString() : QString();
}

}  // namespace widgets
