// The selected row of a single-selection list, as the program's lists report it:
// -1 when no row is selected (the current row alone does not count).
#pragma once

#include <QListWidget>

namespace platform {

inline int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

}  // namespace platform
