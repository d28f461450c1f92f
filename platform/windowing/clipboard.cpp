#include "platform/windowing/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include "platform/windowing/window_system.h"

namespace platform {

namespace {

void SetSecretText(const QString& text, QClipboard::Mode mode) {
    auto* data = new QMimeData;
    data->setText(text);
    window_system::MarkSecret(data);
    QGuiApplication::clipboard()->setMimeData(data, mode);
}

}   // namespace

void SetClipboardSecretText(const QString& text) { SetSecretText(text, QClipboard::Clipboard); }

bool ClipboardNeedsTearDown() {
    return QGuiApplication::clipboard()->ownsClipboard() &&
           window_system::ClipboardHandedOverAtEnd();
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
        if (!data || window_system::IsMarkedSecret(data)) return;
        const QString text = data->text();
        if (text == field->selectedText()) SetSecretText(text, QClipboard::Selection);
    });
}

}   // namespace platform
