// The program's message box: OK only, title "Vandorel", optional exclamation icon.
#pragma once

#include <QList>
#include <QString>

class QFont;
class QWidget;

namespace widgets {

enum class Icon { None, Exclamation };

// Modal; returns when the user dismissed it. parent keeps the box above its window
// (even a topmost one); nullptr only before the main window is shown.
void MessageBox(QWidget* parent, const QString& text, Icon icon = Icon::None);

// The lines of text when wrapped to width, one paragraph per line break, as the
// box's label wraps them: the natural width of each line, paragraph by paragraph.
QList<QList<qreal>> WrappedLines(const QString& text, const QFont& font, int width);

}   // namespace widgets
