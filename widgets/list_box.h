// A single-selection, unsorted list box over a list model.
//
// It keeps to the rules of a classic single-selection list box:
// - the selection moves only from one row to another: a click below the last
//   row, a double-click there or Ctrl+click on the selected row leave it as it is;
//   only the program clears it;
// - only the left button selects and double-clicks: the right and middle
//   buttons leave the list as it is;
// - with nothing selected, the first Down or Up (or any move key but End, which
//   selects the last) selects the first row;
// - the current row is always the selected row, none when nothing is selected;
// - the row the program selects is scrolled into view;
// - a long row is cut at the right edge; there is no horizontal scrolling;
// - all rows have one height (kListRowHeight) in the list face (ListFace());
// - it puts nothing on the clipboard: the copy keys do nothing in it.
//
// Its click (rowClicked) is raised whenever the selection changes, by the user or
// by the program (clearSelection gives -1); setSelectedRow raises it even when the
// row was already selected. The selected row is -1 when no row is selected.
#pragma once

#include <QListView>

#include "widgets/look.h"

namespace widgets {

class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);

    void setModel(QAbstractItemModel* model) override;

    int selectedRow() const;
    // Selects row (-1: none), scrolls it into view and raises the click.
    void setSelectedRow(int row);
    // The text of a row.
    QString rowText(int row) const;

    // The height in pixels of a list box that shows `rows` whole rows inside
    // its two-pixel border.
    static int heightForRows(int rows) { return rows * kListRowHeight + 4; }

    // Draws rows (their texts) once in the list face, off the screen, so that
    // a list showing them next draws at once: the first use of a Japanese face
    // loads it and measures it, which takes milliseconds. Nothing for no rows.
    static void prepareFace(const QStringList& rows);

signals:
    void rowClicked(int row);
    void rowDoubleClicked(int row);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;

private:
    void keepCurrentOnSelection();

    bool assigning_ = false;
};

}   // namespace widgets
