#include "platform/windowing/window_system.h"

#include <windows.h>
#include <QMimeData>
#include <QWidget>

namespace platform::window_system {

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

void MarkSecret(QMimeData* data) {
    data->setData(Format("ExcludeClipboardContentFromMonitorProcessing"), Dword(0));
    data->setData(Format("CanIncludeInClipboardHistory"), Dword(0));
    data->setData(Format("CanUploadToCloudClipboard"), Dword(0));
}

bool IsMarkedSecret(const QMimeData* data) {
    return data->hasFormat(Format("ExcludeClipboardContentFromMonitorProcessing"));
}

// The toolkit's tear-down gives the system the text behind its delayed
// rendering; without it the text goes with the process.
bool ClipboardHandedOverAtEnd() { return true; }

void SetTopmostNow(QWidget* window, bool topmost) {
    SetWindowPos(reinterpret_cast<HWND>(window->winId()), topmost ? HWND_TOPMOST : HWND_NOTOPMOST,
                 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

}   // namespace platform::window_system
