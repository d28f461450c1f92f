#include "resources/icon.h"

#include "resources/icon.xpm"

namespace resources {

// Decoded straight from the picture built into the program: no image reader,
// and so no search for image plug-ins, before the first window shows.
QPixmap AppPicture() { return QPixmap(vandorel_icon); }

QIcon AppIcon() { return QIcon(AppPicture()); }

}   // namespace resources
