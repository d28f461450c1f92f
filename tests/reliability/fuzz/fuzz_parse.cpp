// Feeds arbitrary bytes to the key file parser and checks what it says about
// them: it must not crash, hang or leak, and what it reads must save and read
// back unchanged.
#include <cstdint>
#include <cstdlib>

#include "keyfile/reader.h"
#include "keyfile/writer.h"
#include "seed_passwords.h"
#include "tests/support/whole_file.h"

using fuzz::Check;

namespace {

qsizetype LineCount(const QByteArray& bytes) {
    qsizetype lines = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\r') {
            ++lines;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        }
    // A last line without its terminator counts too (a lone LF ends no line).
    const bool open = !bytes.isEmpty() && !bytes.endsWith('\r') && !bytes.endsWith("\r\n");
    return lines + (open ? 1 : 0);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString password;
    const keyfile::ReadResult r = fuzz::WithSeedPasswords(
        [&](const QString& p) { return whole_file::Parse(bytes, p); }, &password);
    const keyfile::Contents& c = r.contents;
    switch (r.outcome) {
    case keyfile::ReadOutcome::Empty: Check(size == 0); break;
    case keyfile::ReadOutcome::WrongPassword: Check(r.currentLayout && c.entries.isEmpty()); break;
    case keyfile::ReadOutcome::Unreadable:
    case keyfile::ReadOutcome::NotRegular:
    case keyfile::ReadOutcome::TooLarge:
        Check(false);   // only opening and reading a file can end that way
        break;
    case keyfile::ReadOutcome::Damaged:
        Check(r.damage != keyfile::Damage::None);
        Check(r.line >= 1 && r.line <= LineCount(bytes) + 1);
        break;
    case keyfile::ReadOutcome::Read: {
        Check(c.entries.size() <= keyfile::kMaxEntries);
        // Save what was read and read it again.
        keyfile::Contents toSave = c;
        toSave.password = password;
        const keyfile::Keys keys{int(size % 60) + 1, int(size % 95)};
        QByteArray saved;
        const keyfile::SaveResult s = whole_file::Build(toSave, keys, &saved);
        if (s.ok()) {
            const keyfile::ReadResult again = whole_file::Parse(saved, password);
            Check(again.outcome == keyfile::ReadOutcome::Read && again.contents == toSave);
        } else {
            // An item name read from a file can always be written again; only
            // an ID outside "!".."~" stops the save.
            Check(s.problem == keyfile::SaveProblem::BadId && !saved.size());
            Check(!keyfile::IsWritableId(c.entries.at(s.entry).id));
        }
        break;
    }
    }
    return 0;
}
