// Making the windows' controls: each looked-up control carries the name of its
// role, which tests and accessibility tools find it by.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <initializer_list>

namespace widgets {

template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// What Enter does to a button that has the focus.
enum class Enter {
    // Presses it, as the space bar does; in a dialog the focused button is then
    // drawn as the one Enter presses.
    PressesIt,
    // Nothing of the button's own: the key goes on to its window, and no button
    // is drawn as the one Enter presses.
    GoesToWindow,
};

// A button at its place.
inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                               QRect geometry, Enter enter) {
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setGeometry(geometry);
    button->setAutoDefault(enter == Enter::PressesIt);
    return button;
}

// A label of plain text at its place; the focus passes it by.
inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption,
                         QRect geometry) {
    auto* label = Named(new QLabel(caption, parent), name);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// Chains the Tab key's order through the controls, first to last.
inline void ChainTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* before = nullptr;
    for (QWidget* control : controls) {
        if (before) QWidget::setTabOrder(before, control);
        before = control;
    }
}

// Gives a label room for its whole text in the face it has, growing to the
// right only (a text may need more than its place in the window's table).
inline void WidenToText(QLabel* label) {
    label->resize(qMax(label->width(), label->sizeHint().width()), label->height());
}

}   // namespace widgets
