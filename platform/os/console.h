// The command line's answers (--help, --version, a refused option), where the
// user who started the program sees them.
#pragma once

#include <QString>

namespace platform::console {

enum class Stream { Output, Error };

// On Linux the standard output or error. On Windows, where the program has no
// console of its own: its standard handle when that leads somewhere (a file,
// a pipe, a console), else the console of the program that started it, else a
// message box. A console shows the text as it is; a file or a pipe gets it in
// the code page a Japanese command prompt reads (932), with CR LF line ends.
// False when the text could not be written where it was to go (a full disk, a
// closed pipe).
bool Print(Stream stream, const QString& text);

}   // namespace platform::console
