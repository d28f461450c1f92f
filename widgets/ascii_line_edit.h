// A text field for what is typed as plain keys only (an ID, a password, a
// number): the input method stays out of it, so each key gives its own
// character even while the input method is on for the field before.
//
// Input methods ask the focused field whether it takes them (Qt::ImEnabled,
// by a query event or by calling inputMethodQuery) and go by its answer; a
// QLineEdit answers yes whatever Qt::WA_InputMethodEnabled says, so this field
// answers no itself, both ways. Pasted text comes in as it is: the window
// checks what the field holds.
#pragma once

#include <QLineEdit>

namespace widgets {

class AsciiLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AsciiLineEdit(QWidget* parent, const QString& text = QString());

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Found by name before QLineEdit's own, for those that call it.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;
};

}   // namespace widgets
