#include "platform/windowing/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {

// Registered clipboard formats, by name, as the toolkit's Windows clipboard
// passes them: the first keeps clipboard monitors (password managers' and
// others' histories) out, the others keep Windows' own history and its
// cloud clipboard from taking the text.
QString Format(const char* name) {
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}

QByteArray Dword(quint32 value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

}   // namespace

bool SetClipboardSecretText(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(Format("ExcludeClipboardContentFromMonitorProcessing"), Dword(0));
    data->setData(Format("CanIncludeInClipboardHistory"), Dword(0));
    data->setData(Format("CanUploadToCloudClipboard"), Dword(0));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    return true;
}

void EmptyClipboardIf(const std::function<bool(const OwnClipboardText&)>& mayEmpty) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    OwnClipboardText ownText;
    if (clipboard->ownsClipboard()) {
        const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
        ownText = data ? data->text() : QString();
    }
    if (mayEmpty(ownText)) clipboard->clear(QClipboard::Clipboard);
}

// The toolkit's tear-down gives the system the text behind its delayed
// rendering; without it the text goes with the process.
bool ClipboardNeedsTearDown() { return QGuiApplication::clipboard()->ownsClipboard(); }

// Windows has no primary selection: a selection stays in its field.
void MarkFieldSelectionsSecret(QLineEdit*) {}

}   // namespace platform
