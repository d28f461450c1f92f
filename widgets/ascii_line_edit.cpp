/*
 * Both query overloads end in one place: the one-argument override passes an empty argument on,
 * and the other refuses Qt::ImEnabled and leaves the rest to QLineEdit.
 */
#include "widgets/ascii_line_edit.h"

namespace widgets {

AsciiLineEdit::AsciiLineEdit(QWidget* parent, const QString& text) : QLineEdit(text, parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant AsciiLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

QVariant AsciiLineEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query, argument);
}

}   // namespace widgets
