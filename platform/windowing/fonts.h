// The faces the program's windows are drawn in, as this system has them: best
// first, the toolkit's default after them.
#pragma once

#include <QStringList>

namespace platform::fonts {

// Japanese faces for the controls, which are laid out for a 9-point Japanese
// UI face at 96 dots per inch (12 pixels): on Windows the system's own. The
// windows draw in the first one the system has whose line fits their boxes.
QStringList UiFaces();

// Faces for the list boxes whose whole line (ascent and descent) is 12 pixels
// at 12 pixels, within the height of the rows: on Windows the face in which a
// list box's rows are that high. The lists draw in the first one the system
// has, or else in the first of the controls' faces whose line fits.
QStringList ListFaces();

}   // namespace platform::fonts
