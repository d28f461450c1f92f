#include "platform/look.h"

#include <QApplication>
#include <QFont>

#include "resources/icon.h"

namespace platform {

void ApplyLook(QApplication& app) {
    // The controls are laid out for a 9-point face at 96 dots per inch (12 pixels).
    QFont font = app.font();
    font.setPixelSize(12);
    app.setFont(font);
    app.setWindowIcon(resources::AppIcon());
    app.setApplicationName(QStringLiteral("Vandorel"));
}

}  // namespace platform
