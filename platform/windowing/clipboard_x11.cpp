#include "platform/windowing/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <cstdlib>

#include "platform/windowing/x11.h"

namespace platform {

namespace {

// Read by the desktops' clipboard histories; other programs still paste the
// text as plain text.
const QString kSecretHint = QStringLiteral("x-kde-passwordManagerHint");

void SetSecretText(const QString& text, QClipboard::Mode mode) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(kSecretHint, QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data, mode);
}

// Whether a clipboard keeper runs (the owner of CLIPBOARD_MANAGER), which the
// toolkit's full tear-down hands the program's text over to. Two round trips
// to the X server. Another window system (Wayland) has no keeper the toolkit
// hands the text to.
bool KeeperRuns() {
    xcb_connection_t* connection = x11::Connection();
    if (!connection) return false;
    // No atom of that name: no keeper ever ran on this display.
    const xcb_atom_t keeper = x11::Atom(connection, "CLIPBOARD_MANAGER", true);
    if (keeper == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, keeper), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

}   // namespace

bool SetClipboardSecretText(const QString& text) {
    SetSecretText(text, QClipboard::Clipboard);
    return true;
}

// The X server tells the owner when another program takes CLIPBOARD, and the
// toolkit no longer owns it from then on. Emptying gives the selection up:
// no owner is left, so nothing can be pasted.
bool EmptyClipboardIf(const std::function<bool(const OwnClipboardText&)>& mayEmpty) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    OwnClipboardText ownText;
    if (clipboard->ownsClipboard()) {
        const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
        ownText = data ? data->text() : QString();
    }
    if (mayEmpty(ownText)) clipboard->clear(QClipboard::Clipboard);
    return true;
}

// With no keeper running the text goes with the program whatever it does.
bool ClipboardNeedsTearDown() {
    return QGuiApplication::clipboard()->ownsClipboard() && KeeperRuns();
}

void MarkFieldSelectionsSecret(QLineEdit* field) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) return;
    // The field hands its selection over as plain text, and the clipboard says so
    // at once, before any other program can ask for the text: it is replaced there
    // by the marked copy.
    QObject::connect(clipboard, &QClipboard::selectionChanged, field, [clipboard, field] {
        if (!clipboard->ownsSelection() || !field->hasSelectedText()) return;
        const QMimeData* data = clipboard->mimeData(QClipboard::Selection);
        if (!data || data->hasFormat(kSecretHint)) return;
        const QString text = data->text();
        if (text == field->selectedText()) SetSecretText(text, QClipboard::Selection);
    });
}

}   // namespace platform
