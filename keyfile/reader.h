// Reading a key file: its bytes into Contents, and the outcome for the
// password typed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "keyfile/layout.h"
#include "platform/os/file_failure.h"

namespace keyfile {

enum class ReadOutcome {
    Read,            // header and entries read (current or older layout)
    Empty,           // a file of zero bytes: nothing read, any password accepted
    WrongPassword,   // current layout, stored password differs: nothing else is passed on
    Damaged,         // see line and damage
    Unreadable,      // could not be opened or read; see failure
    NotRegular,      // not a regular file (see kind): nothing was read from it
    TooLarge,        // more than kMaxFileBytes (see size): nothing was parsed
};

// Why a file counts as damaged.
enum class Damage {
    None,
    ShortPasswordLine,   // current-layout line 1 shorter than four characters
    BadKeyCharacter,     // key character of line 1 outside "!".."~" (K1 as stored, K2 unscrambled)
    MissingHeader,       // the file ends before the five header values
    EmptyNumber,         // a header line is empty (or blanks only)
    NotANumber,          // a header line is not a decimal number
    MissingId,           // the file ends after an item line without its ID line
    BadEncoding,         // a line is not valid CP932
    TooManyEntries,      // more than 32767 entries
    LfLineEnds,          // the password line or a header value holds an LF: the
                         // file's lines end in LF alone (edited elsewhere), not CR LF
};

// A file whose last line has no line end, which the writer always writes: the
// file may have been cut off (a copy that did not finish), and the last value
// read with it. A file cut exactly at a line end cannot be told from a whole one.
struct UnendedLastLine {
    int line = 0;   // the last line's number (1-based)
    // The entry read last: the one whose ID that line is, or the one before an
    // item name cut off there (no entry); -1 when no entry was read.
    qsizetype entry = -1;
};

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Unreadable;
    bool currentLayout = false;   // line 1 began with "*"
    Contents contents;            // filled when outcome is Read
    int line = 0;                 // Damaged: the 1-based line at fault
    Damage damage = Damage::None;
    platform::files::Failure failure;   // Unreadable: why
    FileKind kind = FileKind::None;     // NotRegular: what is there instead
    qint64 size = 0;                    // TooLarge: the size found (at least the cap + 1)
    // Read without a password (Parse(bytes), Read(path, bytes)): line 1 gave
    // the file's own password, which is in contents.password, also when a later
    // line is damaged.
    bool passwordRead = false;
    // Read: the file's last line had no line end.
    std::optional<UnendedLastLine> unendedLastLine;
};

// A file is read before the password is typed: Parse and Read hand back what
// the file holds, with a current-layout file's own password; ForPassword then
// gives the outcome for the password typed.
//
// Parses the bytes of a key file.
ReadResult Parse(const QByteArray& bytes);
// Reads the file at path (one pass) and parses it; *bytesRead, when given,
// gets the bytes parsed. Only a regular file is read: it is opened without
// waiting (a named pipe cannot block the program) and checked once open, and
// a file over kMaxFileBytes is refused unread.
ReadResult Read(const QString& path, QByteArray* bytesRead);
// WrongPassword when a current-layout file holds another password than
// typedPassword (damage found before its password could be read is reported
// whatever was typed); else the parsed result, its contents only when Read.
ReadResult ForPassword(ReadResult parsed, const QString& typedPassword);

}   // namespace keyfile
