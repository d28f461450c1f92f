#include "resources/icon.h"

// The resources live in a static library: make sure they are registered.
static void EnsureResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace resources {

QPixmap AppPicture() {
    EnsureResources();
    return QPixmap(QStringLiteral(":/vandorel/icon.xpm"));
}

QIcon AppIcon() { return QIcon(AppPicture()); }

}  // namespace resources
