// Answering modal windows (dialogs, message boxes) from a test.
//
// A modal exec() blocks the test's call, so the answer has to be arranged
// before the call that opens the window:
//
//     modal::OnNext([](QWidget* w) { ... type, click ... });
//     main.addButton->click();   // opens the dialog; returns after it closed
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace modal {

// Runs act on the next modal window that appears (any active modal widget
// other than one already open when OnNext was called). Answers queue up in order.
void OnNext(std::function<void(QWidget*)> act);

// Drops answers no window has taken (call it in a suite's cleanup(), so a failed
// test cannot leave its answers to the next one).
void DiscardPending();

// Arranges for the next message box to be dismissed with OK; its text is
// appended to *texts (when given).
void AcceptMessageBox(QStringList* texts = nullptr);

// A message box as the user saw it.
struct Message {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool shown = false;
};
// The same, recording the whole box (it must be a message box).
void AcceptMessageBox(Message* seen);

// Closes any modal window still open after the given time and records it, so
// a test that forgot an answer fails instead of hanging.
void StartWatchdog(int ms = 10000);
bool WatchdogFired();

// The text of a message box widget.
QString MessageText(QWidget* box);

}   // namespace modal
