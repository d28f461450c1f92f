// The run's entries, in list order: the one place they live while the program
// runs. The main list shows it as its model (one row per entry, the item name).
#pragma once

#include <QAbstractListModel>

#include "core/entry.h"
#include "keyfile/entries.h"

class EntryList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EntryList(QObject* parent = nullptr);

    // Replaces every entry (a key file just read).
    void reset(keyfile::Entries entries);

    int count() const { return int(entries_.size()); }
    // Full at the key file's limit, keyfile::kMaxEntries.
    bool isFull() const;
    Entry at(int index) const { return entries_.at(index); }
    const keyfile::Entries& entries() const { return entries_; }

    // Appends an entry; returns its index, or -1 when the list is full.
    int add(const Entry& entry);
    // Replaces entry `index`.
    void replace(int index, const Entry& entry);
    // Removes entry `index`; returns the index to select next: the entry that took
    // its place, the new last one when the last went, -1 when the list is now empty.
    int remove(int index);
    // Moves entry `index` one place up / down; returns its new index, or -1 when
    // it cannot move (nothing selected, already at that end, fewer than two entries).
    int moveUp(int index);
    int moveDown(int index);

    // The model: one row per entry, showing its item name, or of a very long
    // one the start, kShownCharacters of it: far more than a row can show, and
    // what a view measures and draws in every repaint stays that small. The
    // whole name is the row's edit role.
    static constexpr int kShownCharacters = 1024;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // A list view asks for every row's index when it lays the rows out: here
    // that is one bounds check, not the base class's round of virtual calls.
    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    keyfile::Entries entries_;
};
