/*
 * Holds the latest copied text and its deadline, which are set and cleared together.
 */
#include "core/copied_id_expiry.h"

void CopiedIdExpiry::copied(const QString& text, Clock::time_point at) {
    if (text.isEmpty()) {
        forget();
        return;
    }
    text_ = text;
    due_ = at + kCopiedIdLifetime;
}

std::optional<CopiedIdExpiry::Clock::time_point> CopiedIdExpiry::due() const { return due_; }

bool CopiedIdExpiry::mayEmpty(Clock::time_point now, const std::optional<QString>& ownText) const {
    // Already true at the deadline itself; an ownText without a value never equals text_.
    return due_ && now >= *due_ && ownText == text_;
}

void CopiedIdExpiry::forget() {
    text_.clear();
    due_.reset();
}
