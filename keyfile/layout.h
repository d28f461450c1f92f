// What a key file List.dat holds, and the limits and characters every key file
// keeps to, read or written.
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

#include <QChar>
#include <QString>
#include <QtGlobal>

#include "keyfile/entries.h"
#include "keyfile/entry.h"
#include "platform/os/file_facts.h"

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

// The two keys of a save: key1 1..60, key2 0..94.
struct Keys {
    int key1 = 1;
    int key2 = 0;
};
// key1 = second + 1, key2 = |minute + key1 - offset|, kept within 0..94.
Keys KeysFromClock(int second, int minute);
// The keys for a save made now (reads the clock).
Keys DrawKeys();

// The scrambler's alphabet, "!".."~": what the password, the IDs and the key
// characters are made of.
inline bool InAlphabet(QChar c) { return c.unicode() >= u'!' && c.unicode() <= u'~'; }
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
