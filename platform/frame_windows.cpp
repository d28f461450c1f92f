/*
 * Resizes the window once, leaving its minimum and maximum sizes unchanged.
 */
#include "platform/frame.h"

#include <QWidget>

namespace platform::frame {

void SetSizeableSize(QWidget* window, QSize size) { window->resize(size); }

}   // namespace platform::frame
