// Watches a text field for the focus coming in from elsewhere in its window (by
// Tab, a click or the program), not from the window becoming active again or a
// context menu closing, and reports it as gotFocus(). When a click brings the
// focus, the whole text a handler selected then stays selected, unless the
// user dragged over part of it.
#pragma once

#include <QObject>

class QLineEdit;

namespace widgets {

class FieldFocus : public QObject {
    Q_OBJECT
public:
    // Belongs to field and watches it for as long as it lives.
    explicit FieldFocus(QLineEdit* field);

signals:
    void gotFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
    bool focusByClick_ = false;
    bool selectOnRelease_ = false;
};

}   // namespace widgets
