// The faces the program's windows are drawn in, as this system has them: best
// first, the toolkit's default after them.
#pragma once

#include <QStringList>

namespace platform::fonts {

// Japanese faces for the controls, which are laid out for a 9-point Japanese
// UI face at 96 dots per inch (12 pixels): on Windows the system's own.
QStringList UiFaces();

// Faces for the list boxes whose whole line (ascent and descent) is 12 pixels
// at 12 pixels, the height of the rows: on Windows the face in which a list
// box's rows are that high.
QStringList ListFaces();

}   // namespace platform::fonts
