/*
 * Follows a click from focus to release with two flags: a FocusIn by mouse sets focusByClick_, a
 * left press turns it into selectOnRelease_, and the release then selects the whole text unless
 * some is already selected. Losing the focus clears both.
 */
#include "widgets/field_focus.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace widgets {

FieldFocus::FieldFocus(QLineEdit* field) : QObject(field), field_(field) {
    field->installEventFilter(this);
}

bool FieldFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_) return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        focusByClick_ = reason == Qt::MouseFocusReason;
        emit gotFocus();
        break;
    }
    case QEvent::FocusOut: focusByClick_ = selectOnRelease_ = false; break;
    case QEvent::MouseButtonPress:
        selectOnRelease_ = focusByClick_ &&
                           static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        // Used up by one press: a later click in the focused field just places the cursor.
        focusByClick_ = false;
        break;
    case QEvent::MouseButtonRelease:
        if (selectOnRelease_) {
            selectOnRelease_ = false;
            field_->event(event);   // let the field finish the click first
            if (!field_->hasSelectedText()) field_->selectAll();
            // The field has handled this release already; returning false would deliver it twice.
            return true;
        }
        break;
    default: break;
    }
    return false;
}

}   // namespace widgets
