// The key file List.dat: its scrambler, its two layouts, reading and writing.
//
// Current layout (the only one written):
//   line 1     "*" + K1 + password block scrambled with key1
//   lines 2-6  main window left, top (twips), entry dialog X, Y (twips), always-on-top flag
//   then       item name (plain), ID scrambled with key2, repeated
// Older layout (read only): no password line, lines 1-5 the header, IDs in plain text.
// Text is CP932, lines end in CR LF (a lone CR also ends a line on reading; a
// lone LF does not, it belongs to its line).
//
// No widget code here: the start-up reads a file into Contents and writes one from it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "keyfile/entries.h"
#include "keyfile/entry.h"
#include "platform/os/file_facts.h"
#include "platform/os/file_failure.h"
#include "platform/os/save_file.h"

namespace keyfile {

// The most entries a key file holds (the list's index is 16-bit); the reader
// refuses a file with more, so the list never grows beyond it.
inline constexpr int kMaxEntries = 32767;

// The largest key file the reader takes; a larger one is refused before any
// of it is read, and the writer never writes one. A full list with everyday names is about 1.5 MB,
// and an item name has no length limit, so the cap leaves room for 32767 names of about 2000 bytes
// each, while reading even a file at the cap stays within a few hundred MB of memory and a fraction
// of a second.
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// What a path names, after following links. Only a regular file is read or
// replaced as a key file; what cannot be looked at (no search permission, a
// loop of links) is Unknown, and reading it reports the system's reason.
using FileKind = platform::files::Kind;
FileKind Probe(const QString& path);
// True for the kinds that are there but are neither a file nor a folder.
inline bool IsSpecial(FileKind kind) {
    return kind == FileKind::Fifo || kind == FileKind::Device || kind == FileKind::Socket ||
           kind == FileKind::Other;
}

// What the key file keeps besides the password and the entries: the windows'
// places (twips) and the always-on-top option.
struct Settings {
    qint16 mainLeft = 0;   // main window, left and top
    qint16 mainTop = 0;
    qint16 entryLeft = 0;   // entry dialog, left and top
    qint16 entryTop = 0;
    bool alwaysOnTop = false;   // a stored flag other than 0 or 1 reads as off

    bool operator==(const Settings&) const = default;
};

// Everything a key file holds.
struct Contents {
    QString password;   // current layout only
    Settings settings;
    Entries entries;   // in list order

    bool operator==(const Contents&) const = default;
};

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
};

// Parse and Read in one step, for the tests and benchmarks: the program reads
// without the password first (below), while the login dialog waits.
//
// Parses the bytes of a key file and checks typedPassword against a current-layout file.
ReadResult Parse(const QByteArray& bytes, const QString& typedPassword);
// Reads the file at path (one pass) and parses it. Only a regular file is read:
// it is opened without waiting (a named pipe cannot block the program) and
// checked once open, and a file over kMaxFileBytes is refused unread.
ReadResult Read(const QString& path, const QString& typedPassword);

// The same in two steps, so that a file can be read before the password is
// typed: Parse and Read without a password hand back what the file holds,
// with a current-layout file's own password; ForPassword then gives the
// outcome for the password typed. Read also hands back the bytes it parsed.
ReadResult Parse(const QByteArray& bytes);
ReadResult Read(const QString& path, QByteArray* bytesRead);
// WrongPassword when a current-layout file holds another password than
// typedPassword (damage found before its password could be read is reported
// whatever was typed); else the parsed result, its contents only when Read.
ReadResult ForPassword(ReadResult parsed, const QString& typedPassword);

// The two keys of a save: key1 1..60, key2 0..94.
struct Keys {
    int key1 = 1;
    int key2 = 0;
};
// key1 = second + 1, key2 = |minute + key1 - offset|, kept within 0..94.
Keys KeysFromClock(int second, int minute);
// The keys for a save made now (reads the clock).
Keys DrawKeys();

enum class SaveProblem {
    None,
    BadPassword,   // password empty or outside "!".."~"
    BadId,         // ID of entry `entry` holds a character outside "!".."~"
    BadItem,       // item name of entry `entry` not representable in CP932 or holds a CR
    WriteFailed,   // the system refused the write; see failure
    NotRegular,    // path names something other than a regular file (see kind),
                   // also through a link: it is left as it is
    TooLarge,      // the file would be larger than kMaxFileBytes (see size), which
                   // the reader refuses: the key file is left as it is
};

struct SaveResult {
    SaveProblem problem = SaveProblem::None;
    int entry = -1;                     // BadId / BadItem: 0-based index of the entry
    platform::files::Failure failure;   // WriteFailed: why
    FileKind kind = FileKind::None;     // NotRegular: what is there
    qint64 size = 0;                    // TooLarge: the bytes the file would have
    bool ok() const { return problem == SaveProblem::None; }
};

// For the tests and benchmarks, which compare bytes: the program writes with
// Write, which never holds the whole file.
//
// Builds the bytes of a current-layout file, or says why contents cannot be
// stored: the password, the first entry that cannot, or that the file would
// be too large to read (and leaves *out empty). Takes at most kMaxEntries
// entries.
SaveResult Build(const Contents& contents, Keys keys, QByteArray* out);
// Builds and writes atomically, a block at a time, checking each entry as it
// is encoded: the old file stays whole unless the new one is completely
// written, also when an entry turns out not to be storable or the file too
// large (the answer is then as Build's). A new file is readable and writable by its owner only; a
// regular file keeps its mode; anything else at path (a folder, a named pipe,
// a device, also behind a link) is refused and left as it is.
SaveResult Write(const QString& path, const Contents& contents, Keys keys);

// Write in two steps, for a save that may be asked for a moment later:
// prepare() does all of it but the last step, which commit() then does
// quickly, giving the new file, already on disk, the key file's place. Until
// the commit the key file is as it was. A save prepared and not committed is
// thrown away by cancel(), or when the object goes.
class PreparedSave {
public:
    // Write's answer for all but the rename; prepared() only when it is ok.
    SaveResult prepare(const QString& path, const Contents& contents, Keys keys);
    bool prepared() const { return prepared_; }
    // Write's answer for the whole save. As Write, it refuses (the new file
    // thrown away) when the key file's place now holds something else than a
    // regular file.
    SaveResult commit();
    void cancel();

private:
    QString path_;
    platform::files::SaveFile file_;
    bool prepared_ = false;
};

// True when every character of text lies in "!".."~" and text is not empty:
// what a password, and a newly registered ID, may be.
bool IsStorableSecret(const QString& text);
// True when every character of id lies in "!".."~". An empty ID (possible in
// an older-layout file) is written as an empty line and reads back empty.
bool IsWritableId(const QString& id);
// True when the writer can write name and read it back unchanged: no CR, which
// would end its line, and only characters CP932 holds both ways. An LF is kept
// (a file edited by hand may hold one); register refuses it in a new name.
bool IsWritableItemName(const QString& name);

}   // namespace keyfile
