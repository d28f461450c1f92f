// The program's message box: OK only, title "Vandorel", optional exclamation icon.
#pragma once

#include <QString>

class QWidget;

namespace widgets {

enum class Icon { None, Exclamation };

// Modal; returns when the user dismissed it. parent keeps the box above its window
// (even a topmost one); nullptr only before the main window is shown.
void MessageBox(QWidget* parent, const QString& text, Icon icon = Icon::None);

}   // namespace widgets
