// Puts text on the clipboard, marked as a secret so that clipboard histories
// do not keep it; other programs still paste it as plain text.
#pragma once

#include <QString>

class QLineEdit;

namespace platform {

void SetClipboardSecretText(const QString& text);

// True when the clipboard holds the program's text and that text stays
// pasteable after the program only if the program ends through the toolkit's
// full tear-down (a clipboard keeper takes it over then): otherwise the
// program may end at once without losing anything.
bool ClipboardNeedsTearDown();

// What the user selects in field (by mouse or keys) becomes the X primary
// selection as the field does it, but marked as a secret in the same way, so
// that selection-watching histories do not keep it; a middle click still pastes it.
void MarkFieldSelectionsSecret(QLineEdit* field);

}   // namespace platform
