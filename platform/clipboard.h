// Puts text on the clipboard, marked as a secret so that clipboard histories
// do not keep it; other programs still paste it as plain text.
#pragma once

#include <QString>

namespace platform {

void SetClipboardSecretText(const QString& text);

}  // namespace platform
