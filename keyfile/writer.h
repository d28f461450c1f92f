// Writing a key file: Contents into the bytes of the current layout, a block
// at a time, each entry checked as it is encoded.
#pragma once

#include <QByteArrayView>
#include <functional>

#include "keyfile/layout.h"
#include "platform/os/file_failure.h"

namespace keyfile {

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
    // WriteFailed: the new file stands in the old one's place all the same (a
    // step after the rename failed, so the save may not last a power cut).
    bool placed = false;
    bool ok() const { return problem == SaveProblem::None; }

    static SaveResult Refused(SaveProblem problem, int entry = -1) {
        SaveResult r;
        r.problem = problem;
        r.entry = entry;
        return r;
    }
};

// Turns contents into the file's bytes, a block of about 64 KB at a time, each
// handed to put (which returns false to stop). Each entry is checked as it is
// encoded: the first that cannot be stored stops it (BadItem, BadId), and what
// was handed on before must then be thrown away. So must it when the file
// would be larger than the reader takes (TooLarge): from there on the bytes
// are only counted, for the size the answer gives. BadPassword before
// anything is handed on; WriteFailed (without a reason) when put stopped it.
// No more than a block is ever held. Takes at most kMaxEntries entries.
SaveResult WriteBlocks(const Contents& contents, Keys keys,
                       const std::function<bool(QByteArrayView)>& put);

}   // namespace keyfile
