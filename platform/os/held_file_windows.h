// A file another program holds open. On Windows a virus scanner, a backup or
// sync tool or an editor may keep the key file open for a moment, shared with
// no one or without letting it be replaced, and a read or a save that meets it
// fails. The reads and saves of the Windows files try again meanwhile, for
// about two seconds in all, before they report the file in use (Fault::InUse).
#pragma once

#include <windows.h>
#include <QString>

namespace platform::files {

// Whether a call on a file failed for a handle another program holds on it.
bool HeldError(DWORD error);

// What an access denied at a replace stands for.
enum class Hold {
    Held,      // another program holds the file: it may let go
    Free,      // the file itself may be replaced: the refusal came from
               // elsewhere, or from a holder that has let go since
    Refused,   // the file may not be replaced by this user (read-only, its
               // permissions): waiting changes nothing
};
// Asks the file at path, as a replace would, whether another program holds it.
Hold HoldOn(const QString& path);

// The pauses between tries at a held file, about two seconds in all.
class HeldFileWait {
public:
    // Pauses before the next try: false once the time is up (without pausing).
    bool pause();

private:
    int waited_ = 0;   // milliseconds
};

// How the program pauses between two tries: the system's sleep. The suites put
// in one of their own, which need not sleep for real (and may let the file go
// meanwhile); it returns the pause it replaces.
using Pause = void (*)(int milliseconds);
Pause SetHeldFilePause(Pause pause);

}   // namespace platform::files
