// Puts text on the clipboard, marked as a secret so that clipboard histories
// do not keep it; other programs still paste it as plain text.
#pragma once

#include <QString>

class QLineEdit;

namespace platform {

void SetClipboardSecretText(const QString& text);

// What the user selects in field (by mouse or keys) becomes the X primary
// selection as the field does it, but marked as a secret in the same way, so
// that selection-watching histories do not keep it; a middle click still pastes it.
void MarkFieldSelectionsSecret(QLineEdit* field);

}   // namespace platform
