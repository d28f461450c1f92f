// Application-wide appearance: a font that fits the controls' twips sizes, and
// the toolkit's own texts in Japanese.
#pragma once

class QApplication;
class QFont;

namespace widgets {

void ApplyLook(QApplication& app);

// The rows of the list boxes: one height, and a face whose whole line (ascent
// and descent) fits it at the program's 12-pixel size, so that the entry
// dialog's ten candidates fill its list without scrolling and the main list
// shows whole rows only.
constexpr int kListRowHeight = 12;
QFont ListFace();

}   // namespace widgets
