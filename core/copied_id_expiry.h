// How long an ID the user copied stays on the clipboard, and whether the
// clipboard, once that time is up, still holds it: the rule behind the main
// window's Copy, with the time given by the caller.
#pragma once

#include <QString>
#include <chrono>
#include <optional>

// An ID is a login name, a password or a code: left on the clipboard, it goes
// into whatever is pasted next, anywhere, for the rest of the session. Thirty
// seconds is time enough to switch to the browser and paste it (twice, or
// after a look at the page); what the user copies one after another beside the
// browser each gets its own thirty seconds.
inline constexpr std::chrono::seconds kCopiedIdLifetime{30};

class CopiedIdExpiry {
public:
    using Clock = std::chrono::steady_clock;

    // A Copy put text on the clipboard at `at`: it is to be emptied
    // kCopiedIdLifetime later, an earlier copy's time no longer counts. Empty
    // text (Copy before any item was selected) is timed for nothing: there is
    // no ID on the clipboard any more.
    void copied(const QString& text, Clock::time_point at);

    // When the clipboard is to be looked at; none when nothing is timed.
    std::optional<Clock::time_point> due() const;

    // Whether the clipboard is to be emptied at `now`: the copy's time is up,
    // and the clipboard still holds what the program put there. ownText is the
    // clipboard's text while the program owns it, none when another program
    // has put something there since; a text copied in one of the program's own
    // fields since is another text.
    bool mayEmpty(Clock::time_point now, const std::optional<QString>& ownText) const;

    // The timed copy is done with: emptied, or found replaced.
    void forget();

private:
    QString text_;
    std::optional<Clock::time_point> due_;
};
