// The clipboard, for the IDs the program puts there: marked as a secret so
// that clipboard histories do not keep them (other programs still paste them
// as plain text), and emptied again while they are still there.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace platform {

// Puts text on the clipboard, marked as a secret. False when the clipboard
// could not be had (on Windows another program may hold it open for a while).
bool SetClipboardSecretText(const QString& text);

// The clipboard's text while the program owns it, none when another program
// has put something there since.
using OwnClipboardText = std::optional<QString>;

// Asks mayEmpty about what the clipboard holds now and, if it says so, empties
// it, in one step (on Windows with the clipboard open all the while, so that
// no other program's copy comes between the look and the emptying). Emptied
// means no entry is left (the program gives up the clipboard), not blank
// text, which histories would record. False when the clipboard could not be
// had: nothing was asked, and it may be tried again.
bool EmptyClipboardIf(const std::function<bool(const OwnClipboardText&)>& mayEmpty);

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
