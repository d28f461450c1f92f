#include "platform/windowing/fonts.h"

namespace platform::fonts {

// A Japanese Windows draws its dialogs and list boxes in MS UI Gothic at 9
// points; newer ones offer Yu Gothic UI and Meiryo as well, whose lines are
// taller (the program takes the first one whose line fits, at a smaller size
// if it must). Where none is there (another language's Windows without its
// Japanese fonts, or Wine, which has the host's), the faces the Linux program
// uses.
QStringList UiFaces() {
    return {QStringLiteral("MS UI Gothic"), QStringLiteral("Yu Gothic UI"),
            QStringLiteral("Meiryo UI"),    QStringLiteral("Meiryo"),
            QStringLiteral("VL PGothic"),   QStringLiteral("Noto Sans CJK JP")};
}

// MS UI Gothic's line at 9 points is the 12 pixels of a Windows list box's row.
QStringList ListFaces() { return {QStringLiteral("MS UI Gothic"), QStringLiteral("VL PGothic")}; }

}   // namespace platform::fonts
