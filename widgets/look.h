// Application-wide appearance: a font that fits the controls' twips sizes, and
// the toolkit's own texts in Japanese.
#pragma once

class QApplication;
class QFont;

namespace widgets {

void ApplyLook(QApplication& app);

// The rows of the list boxes: one height, and a face whose whole line (ascent
// and descent) fits it at the program's 12-pixel size. The face's g, j, p, q
// and y reach below its line, by a pixel at twice the scale: 13 pixels is the
// least row that shows every character of an ID whole, at one scale and two.
// The lists are sized to whole rows (as a list box sizes itself): the entry
// dialog's ten candidates fill its list without scrolling.
constexpr int kListRowHeight = 13;
QFont ListFace();

}   // namespace widgets
