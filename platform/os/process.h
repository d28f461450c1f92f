// The process itself: what a crash may leave behind, how a too-large write
// fails, and ending at once.
#pragma once

namespace platform::process {

// A crash must not leave the login password and the IDs in a dump: on Linux no
// core dumps, and no other process of the user may read this one's memory; on
// Windows a crash ends the process at once, before the system's error
// reporting can take a dump of it.
void KeepSecretsOutOfCrashDumps();

// A write beyond the file-size limit fails (EFBIG) like a full disk does, instead
// of a signal ending the program (Linux; Windows has no such limit).
void FileSizeLimitFailsTheWrite();

// Ends the process there and then with status, once the standard streams are
// flushed: no destructors, no tear-down of what the system takes back anyway.
[[noreturn]] void EndNow(int status);

}   // namespace platform::process
