#include "platform/window_system.h"

#include <QMimeData>

namespace platform::window_system {

namespace {

// Read by the desktops' clipboard histories; other programs still paste the
// text as plain text.
const QString kSecretHint = QStringLiteral("x-kde-passwordManagerHint");

}   // namespace

void MarkSecret(QMimeData* data) { data->setData(kSecretHint, QByteArrayLiteral("secret")); }

bool IsMarkedSecret(const QMimeData* data) { return data->hasFormat(kSecretHint); }

// The toolkit's window state (_NET_WM_STATE_ABOVE) is all there is.
void SetTopmostNow(QWidget*, bool) {}

}   // namespace platform::window_system
