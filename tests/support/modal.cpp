/*
 * Answers modal windows from inside their own event loops: OnNext queues a callback, and a chain
 * of 5 ms timers hands the active modal window to the callback at the front. The chain stops once
 * the queue is empty, and the next OnNext starts it again. A window that has been given an answer
 * is remembered, so it does not use up a second one. Separately, a watchdog timer closes a window
 * that stays open past its limit and sets a flag, which WatchdogFired reads and clears.
 */
#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>

namespace modal {
namespace {

struct Pending {
    std::function<void(QWidget*)> act;
};

std::deque<Pending>& Queue() {
    static std::deque<Pending> q;
    return q;
}

// Guarded pointers turn null when their window is destroyed, so a later window at the same address
// is not taken for one already answered.
QList<QPointer<QWidget>>& Answered() {
    static QList<QPointer<QWidget>> a;
    return a;
}

bool IsAnswered(QWidget* w) {
    for (const auto& p : Answered())
        if (p == w) return true;
    return false;
}

int g_insertAt = -1;   // -1: append; otherwise where the next answer is inserted
bool g_polling = false;

// Looks for the next window to answer every few milliseconds. Each look is a timer
// of its own, so looks go on inside the nested event loop of a window being answered.
void Poll() {
    if (Queue().empty()) {
        g_polling = false;
        return;
    }
    QTimer::singleShot(5, qApp, Poll);
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || IsAnswered(w)) return;
    Answered().append(w);
    // Moved out and removed before it runs, because act may itself call OnNext and change the
    // queue.
    auto act = std::move(Queue().front().act);
    Queue().pop_front();
    // Answers arranged inside an answer belong to windows this one opens: they go first.
    const int outer = g_insertAt;
    g_insertAt = 0;
    act(w);
    g_insertAt = outer;
}

bool g_watchdogFired = false;

}   // namespace

void OnNext(std::function<void(QWidget*)> act) {
    if (g_insertAt < 0) {
        Queue().push_back({std::move(act)});
    } else {
        // Inside a running answer g_insertAt starts at 0, so two new answers land at 0 and 1: in
        // their own order, ahead of the older ones.
        Queue().insert(Queue().begin() + g_insertAt, {std::move(act)});
        ++g_insertAt;
    }
    if (!g_polling) {
        g_polling = true;
        QTimer::singleShot(5, qApp, Poll);
    }
}

void DiscardPending() { Queue().clear(); }

QString MessageText(QWidget* box) {
    if (auto* mb = qobject_cast<QMessageBox*>(box)) return mb->text();
    return {};
}

static void ClickOk(QWidget* w) {
    if (auto* mb = qobject_cast<QMessageBox*>(w)) {
        if (auto* b = mb->button(QMessageBox::Ok)) {
            b->click();
            return;
        }
    }
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    else w->close();
}

void AcceptMessageBox(QStringList* texts) {
    OnNext([texts](QWidget* w) {
        if (texts) texts->append(MessageText(w));
        ClickOk(w);
    });
}

void AcceptMessageBox(Message* seen) {
    OnNext([seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY2(box, "a message box was expected");
        seen->shown = true;
        seen->text = box->text();
        seen->title = box->windowTitle();
        seen->icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
}

void StartWatchdog(int ms) {
    static QTimer* dog = nullptr;
    if (!dog) {
        dog = new QTimer(qApp);
        QObject::connect(dog, &QTimer::timeout, [] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            static QPointer<QWidget> last;
            static int ticks = 0;
            if (last == w) {
                // At 20 ms a tick, a limit of 10000 is reached on the 500th tick that finds the
                // same window again; a different window restarts the count.
                if (++ticks * dog->interval() >= dog->property("limit").toInt()) {
                    g_watchdogFired = true;
                    qWarning("watchdog: closing a modal window nobody answered");
                    ClickOk(w);
                    ticks = 0;
                }
            } else {
                last = w;
                ticks = 0;
            }
        });
    }
    dog->setProperty("limit", ms);
    dog->setInterval(20);
    dog->start();
}

bool WatchdogFired() {
    bool f = g_watchdogFired;
    g_watchdogFired = false;
    return f;
}

}   // namespace modal
