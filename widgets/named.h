// Making the windows' controls: each looked-up control carries the name of its
// role, which tests and accessibility tools find it by.
#pragma once

#include <QPushButton>
#include <QRect>
#include <QString>

namespace widgets {

template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A button at its place. enterPresses: Enter presses it while it has the focus.
inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                               QRect geometry, bool enterPresses) {
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setGeometry(geometry);
    button->setAutoDefault(enterPresses);
    return button;
}

}   // namespace widgets
