// Feeds arbitrary bytes to the key file reader through a real file: the input
// is written to List.dat in a folder of its own and read with keyfile::Read.
// Reading the file must say exactly what parsing the same bytes says (the
// parser's fuzz target checks that what is read saves and reads back; a save
// here would spend its time waiting for the disk).
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

#include "keyfile/reader.h"
#include "seed_passwords.h"
#include "tests/support/whole_file.h"

using fuzz::Check;

namespace {

const QString& Folder() {
    static QTemporaryDir dir;
    static const QString path = dir.path();
    Check(dir.isValid());
    return path;
}

void Spit(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(file.write(bytes) == bytes.size());
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = Folder() + QStringLiteral("/List.dat");
    Spit(path, bytes);

    QString password;
    const keyfile::ReadResult r = fuzz::WithSeedPasswords(
        [&](const QString& p) { return whole_file::Read(path, p); }, &password);
    // The file is regular and far below the cap: reading is parsing its bytes.
    const keyfile::ReadResult parsed = whole_file::Parse(bytes, password);
    Check(r.outcome == parsed.outcome && r.line == parsed.line && r.damage == parsed.damage &&
          r.currentLayout == parsed.currentLayout && r.contents == parsed.contents);
    Check(r.outcome != keyfile::ReadOutcome::Unreadable &&
          r.outcome != keyfile::ReadOutcome::NotRegular &&
          r.outcome != keyfile::ReadOutcome::TooLarge);

    return 0;
}
