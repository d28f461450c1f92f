#include "platform/windowing/frame.h"

#include <QWidget>

namespace platform::frame {

void SetSizeableSize(QWidget* window, QSize size) { window->resize(size); }

// A dialog frame without WS_THICKFRAME: no sizing border, no sizing cursor.
void SetFixedSize(QWidget* window, QSize size) {
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    window->setFixedSize(size);
}

// Windows gives a window its frame as it is made.
void AskFrame(QWidget*) {}

QMargins AnnouncedFrame(QWidget*) { return QMargins(); }

}   // namespace platform::frame
