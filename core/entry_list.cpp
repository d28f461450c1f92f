/*
 * Keeps the entries in memory and serves them to Qt views as a flat, one-column model. Each change
 * to the entries runs between the matching begin and end calls, or is followed by dataChanged, so
 * that attached views stay in step. The editing methods check the index first and leave the list
 * alone when it is out of range.
 */
#include "core/entry_list.h"

#include <utility>

#include "keyfile/layout.h"

EntryList::EntryList(QObject* parent) : QAbstractListModel(parent) {}

bool EntryList::isFull() const { return count() >= keyfile::kMaxEntries; }

void EntryList::reset(keyfile::Entries entries) {
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int EntryList::add(const Entry& entry) {
    if (isFull()) return -1;
    const int index = count();
    // The new row's number is the count before the append, and views must be told before the entry
    // is stored.
    beginInsertRows(QModelIndex(), index, index);
    entries_.append(entry);
    endInsertRows();
    return index;
}

void EntryList::replace(int index, const Entry& entry) {
    if (index < 0 || index >= count()) return;
    entries_.replace(index, entry);
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed);
}

int EntryList::remove(int index) {
    if (index < 0 || index >= count()) return -1;
    const int before = count();
    beginRemoveRows(QModelIndex(), index, index);
    entries_.removeAt(index);
    endRemoveRows();
    if (before <= 1) return -1;
    // Of five entries, removing index 4 gives 3, the new last one; removing index 2 gives 2, where
    // the following entry now stands.
    return index == before - 1 ? index - 1 : index;
}

int EntryList::moveUp(int index) {
    if (index <= 0 || index >= count() || count() < 2) return -1;
    beginMoveRows(QModelIndex(), index, index, QModelIndex(), index - 1);
    entries_.swapItemsAt(index, index - 1);
    endMoveRows();
    return index - 1;
}

int EntryList::moveDown(int index) {
    if (index < 0 || index >= count() - 1 || count() < 2) return -1;
    // A row moves down by moving the one below it up over it.
    beginMoveRows(QModelIndex(), index + 1, index + 1, QModelIndex(), index);
    entries_.swapItemsAt(index, index + 1);
    endMoveRows();
    return index + 1;
}

QModelIndex EntryList::index(int row, int column, const QModelIndex& parent) const {
    // A valid parent gets no index, as rows have no children.
    if (row < 0 || row >= count() || column != 0 || parent.isValid()) return QModelIndex();
    return createIndex(row, column);
}

int EntryList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant EntryList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return QVariant();
    const QStringView item = entries_.item(index.row());
    if (role == Qt::EditRole) return item.toString();
    if (role != Qt::DisplayRole) return QVariant();
    if (item.size() <= kShownCharacters) return item.toString();
    // Not half of a character beyond the BMP at the cut.
    qsizetype shown = kShownCharacters;
    // A high surrogate at position 1023 has its other half at 1024, past the cut, so only 1023
    // units are shown.
    if (item.at(shown - 1).isHighSurrogate()) --shown;
    return item.first(shown).toString();
}
