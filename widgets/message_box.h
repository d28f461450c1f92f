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

// A button of a question: its caption and its object name.
struct Choice {
    QString caption;
    const char* name;
};
// A question with the exclamation icon and two buttons, laid out as the message
// box is; true when the user chose yes. no is the default and the Esc answer.
bool Ask(QWidget* parent, const QString& text, const Choice& yes, const Choice& no);

// The lines of text when wrapped to width, one paragraph per line break, as the
// box's label wraps them: the natural width of each line, paragraph by paragraph.
QList<QList<qreal>> WrappedLines(const QString& text, const QFont& font, int width);

}   // namespace widgets
