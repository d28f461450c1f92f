// A single-selection, unsorted list box over a list model.
//
// Its click (rowClicked) is raised whenever the selection changes, by the user or
// by the program through setSelectedRow, which raises it even when the row was
// already selected. The selected row is -1 when no row is selected (the current
// row alone does not count).
#pragma once

#include <QListView>

namespace widgets {

class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);

    void setModel(QAbstractItemModel* model) override;

    int selectedRow() const;
    // Selects row (-1: none) and raises the click.
    void setSelectedRow(int row);
    // The text of a row.
    QString rowText(int row) const;

signals:
    void rowClicked(int row);
    void rowDoubleClicked(int row);

private:
    bool assigning_ = false;
};

}  // namespace widgets
