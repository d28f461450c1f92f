// Application-wide appearance: a font that fits the controls' twips sizes, and
// the toolkit's own texts in Japanese.
#pragma once

#include <QStringList>

class QApplication;
class QFont;

namespace widgets {

void ApplyLook(QApplication& app);

// The controls' texts are laid out for a 12-pixel face (9 points at 96 dots
// per inch); the tightest box that shows a line of them is 12 pixels high (a
// check box's caption, the length label); the fields and labels are 17 and 18.
constexpr int kTextPixelSize = 12;
constexpr int kTightestTextBox = 12;

// The first of faces that this system has whose line (ascent and descent) at
// pixelSize fits box; when none does, the same at a size a whole pixel
// smaller, until one does. Where the system has none of them, the toolkit's
// default face. Characters the face lacks come from the system's fallback
// for it, as for any face.
QFont FaceThatFits(const QStringList& faces, int pixelSize, int box);

// The rows of the list boxes: one height, and the face the system has whose
// whole line (ascent and descent) fits it, at the program's 12-pixel size
// where one does. A 12-pixel line's g, j, p, q and y reach below it, by a
// pixel at twice the scale: 13 pixels is the least row that shows every
// character of an ID whole, at one scale and two.
// The lists are sized to whole rows (as a list box sizes itself): the entry
// dialog's ten candidates fill its list without scrolling.
constexpr int kListRowHeight = 13;
QFont ListFace();

}   // namespace widgets
