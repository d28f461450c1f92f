// The floor of a saving exit: the program's own writer, called in a process
// of its own on the list the session holds, replacing the key file as a save
// does (built, written, on disk, renamed into place).
//
//   write_floor PATH PASSWORD
// Reads the key file at PATH, writes it back over itself, and prints how long
// the write took, in milliseconds.
#include <QString>
#include <chrono>
#include <cstdio>

#include "keyfile/prepared_save.h"
#include "keyfile/reader.h"
#include "keyfile/writer.h"
#include "tests/support/whole_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_floor PATH PASSWORD\n");
        return 2;
    }
    const QString path = QString::fromUtf8(argv[1]);
    const keyfile::ReadResult read = whole_file::Read(path, QString::fromUtf8(argv[2]));
    if (read.outcome != keyfile::ReadOutcome::Read && read.outcome != keyfile::ReadOutcome::Empty) {
        std::fprintf(stderr, "write_floor: cannot read %s\n", argv[1]);
        return 1;
    }
    keyfile::Contents contents = read.contents;
    contents.password = QString::fromUtf8(argv[2]);
    const auto start = std::chrono::steady_clock::now();
    const keyfile::SaveResult saved = keyfile::Write(path, contents, keyfile::Keys{23, 57});
    const auto end = std::chrono::steady_clock::now();
    if (!saved.ok()) {
        std::fprintf(stderr, "write_floor: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%.2f\n", std::chrono::duration<double, std::milli>(end - start).count());
    return 0;
}
