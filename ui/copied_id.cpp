#include "ui/copied_id.h"

#include "platform/windowing/clipboard.h"

using Clock = CopiedIdExpiry::Clock;

CopiedId::CopiedId(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &CopiedId::look);
}

bool CopiedId::copy(const QString& text) {
    // Not had: what was there stays, and with it an earlier copy's time.
    if (!platform::SetClipboardSecretText(text)) return false;
    expiry_.copied(text, Clock::now());
    waitUntilDue();
    return true;
}

void CopiedId::waitUntilDue() {
    const std::optional<Clock::time_point> due = expiry_.due();
    if (!due) {
        timer_.stop();
        return;
    }
    timer_.start(std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()));
}

void CopiedId::look() {
    const Clock::time_point now = Clock::now();
    const std::optional<Clock::time_point> due = expiry_.due();
    if (!due) return;
    if (now < *due) {   // a timer may be a little early
        waitUntilDue();
        return;
    }
    const bool looked = platform::EmptyClipboardIf(
        [&](const platform::OwnClipboardText& ownText) { return expiry_.mayEmpty(now, ownText); });
    if (!looked) {   // another program holds the clipboard open: a moment later
        timer_.start(std::chrono::seconds(1));
        return;
    }
    expiry_.forget();
}
