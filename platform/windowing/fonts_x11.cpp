#include "platform/windowing/fonts.h"

namespace platform::fonts {

// VL PGothic is proportional and its line is 12 pixels at 12, as the Windows
// UI face's is at 9 points: the controls' texts sit in their boxes as they do
// there. Its one file also draws the lists, so the program opens one Japanese
// face, not two, before its first window shows. Noto Sans CJK JP, whose line
// is 17 pixels at 12, only where VL PGothic is not installed, and then at the
// smaller size at which its line fits.
QStringList UiFaces() {
    return {QStringLiteral("VL PGothic"),   QStringLiteral("Noto Sans CJK JP"),
            QStringLiteral("Noto Sans JP"), QStringLiteral("Yu Gothic UI"),
            QStringLiteral("Meiryo UI"),    QStringLiteral("MS UI Gothic")};
}

// The rows are as high as VL PGothic's line.
QStringList ListFaces() { return {QStringLiteral("VL PGothic"), QStringLiteral("MS UI Gothic")}; }

}   // namespace platform::fonts
