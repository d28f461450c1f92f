#include "platform/fonts.h"

namespace platform::fonts {

QStringList UiFaces() {
    return {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
            QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo UI"),
            QStringLiteral("MS UI Gothic")};
}

// The UI face needs 17 pixels a line at 12 and would not fit a row.
QStringList ListFaces() { return {QStringLiteral("VL PGothic"), QStringLiteral("MS UI Gothic")}; }

}   // namespace platform::fonts
