// A window's frame: asked to stay as the program lays it out, and asked about
// before the window is first shown.
#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace platform::frame {

// Gives a window that is to have a sizeable border without the maximise
// button its size. Windows draws and obeys the frame the program asks for:
// the window keeps that border and is resized to size. X11 window managers
// take maximising as a kind of resizing (openbox offers it, and obeys a double
// click on the title bar, for every window it may resize), so there the window
// gets size as a fixed size instead: its controls keep their places, and
// maximised it would only be empty.
void SetSizeableSize(QWidget* window, QSize size);

// Gives a window that is to have a fixed border its size, for good. Windows
// gives a window of a fixed size a sizing frame all the same unless it is
// asked for a fixed one, which is done here before the window is made; X11
// window managers read the fixed size alone.
void SetFixedSize(QWidget* window, QSize size);

// The frame the window system gives a window that exists (also before it is
// shown), in the toolkit's pixels: on Windows Windows' own, which the toolkit
// can be a pixel or two off for a dialog frame; elsewhere the toolkit's.
// Null while the window does not exist.
QMargins WindowFrame(QWidget* window);

// Asks the window manager which frame it will give a window that is not shown
// yet, so that the window can be placed by its frame before it appears,
// instead of moving once it has been framed. Call it once the window's kind,
// flags and size are set, and early: the answer comes meanwhile. On X11 (a
// window manager that offers it); elsewhere the toolkit knows the frame at once.
void AskFrame(QWidget* window);

// The frame the window manager announced for a window AskFrame asked about,
// once it has (waiting a moment for it if need be); null otherwise.
QMargins AnnouncedFrame(QWidget* window);

}   // namespace platform::frame
