#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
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

QList<QPointer<QWidget>>& Answered() {
    static QList<QPointer<QWidget>> a;
    return a;
}

bool IsAnswered(QWidget* w) {
    for (const auto& p : Answered())
        if (p == w) return true;
    return false;
}

QTimer* Poller() {
    static QTimer* t = nullptr;
    if (!t) {
        t = new QTimer(qApp);
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [] {
            if (Queue().empty()) {
                t->stop();
                return;
            }
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || IsAnswered(w)) return;
            Answered().append(w);
            auto act = std::move(Queue().front().act);
            Queue().pop_front();
            // Run the answer outside this timer's slot: a timer does not fire again
            // while its own slot runs, so a window the answer opens in turn (a
            // message box from a dialog's button) could not be answered otherwise.
            QTimer::singleShot(0, w, [act = std::move(act), w = QPointer<QWidget>(w)] {
                if (w) act(w);
            });
        });
    }
    return t;
}

QStringList* g_collector = nullptr;
bool g_watchdogFired = false;

}  // namespace

void OnNext(std::function<void(QWidget*)> act) {
    Queue().push_back({std::move(act)});
    Poller()->start();
}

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

Messages::Messages() { g_collector = &seen_; }
Messages::~Messages() { g_collector = nullptr; }
QStringList Messages::take() {
    QStringList out = seen_;
    seen_.clear();
    return out;
}

void StartWatchdog(int ms) {
    static QTimer* dog = nullptr;
    if (!dog) {
        dog = new QTimer(qApp);
        QObject::connect(dog, &QTimer::timeout, [] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            // A message box collected by Messages is answered here too.
            if (g_collector && qobject_cast<QMessageBox*>(w) && Queue().empty()) {
                g_collector->append(MessageText(w));
                ClickOk(w);
                return;
            }
            static QPointer<QWidget> last;
            static int ticks = 0;
            if (last == w) {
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

}  // namespace modal
