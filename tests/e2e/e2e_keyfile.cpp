// Makes and reads key files for the end-to-end tests, through the program's own
// key file module.
//
//   e2e_keyfile write PATH PASSWORD LEFT TOP X Y N [ITEM ID]...
//   e2e_keyfile read PATH PASSWORD
//
// read prints, one per line (UTF-8): the outcome (read, empty, wrong-password,
// damaged, unreadable), then "left L", "top T", "x X", "y Y", "n N" and one
// "entry ITEM<TAB>ID" per entry.
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "keyfile/prepared_save.h"
#include "keyfile/reader.h"
#include "keyfile/writer.h"
#include "tests/support/whole_file.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: e2e_keyfile write PATH PASSWORD LEFT TOP X Y N [ITEM ID]...\n"
                 "       e2e_keyfile read PATH PASSWORD\n");
    return 2;
}

QString Arg(const char* text) { return QString::fromUtf8(text); }
qint16 Num(const char* text) { return static_cast<qint16>(std::atoi(text)); }

int Write(int argc, char** argv) {
    if (argc < 9 || (argc - 9) % 2 != 0) return Usage();
    keyfile::Contents c;
    c.password = Arg(argv[3]);
    c.settings.mainLeft = Num(argv[4]);
    c.settings.mainTop = Num(argv[5]);
    c.settings.entryLeft = Num(argv[6]);
    c.settings.entryTop = Num(argv[7]);
    c.settings.alwaysOnTop = Num(argv[8]) == 1;
    for (int i = 9; i + 1 < argc; i += 2) {
        c.entries.append({Arg(argv[i]), Arg(argv[i + 1])});
    }
    const keyfile::SaveResult result = keyfile::Write(Arg(argv[2]), c, keyfile::Keys{23, 57});
    if (!result.ok()) {
        std::fprintf(stderr, "e2e_keyfile: cannot write (entry %d) %s\n", result.entry,
                     result.failure.system.toUtf8().constData());
        return 1;
    }
    return 0;
}

int Read(int argc, char** argv) {
    if (argc != 4) return Usage();
    const keyfile::ReadResult r = whole_file::Read(Arg(argv[2]), Arg(argv[3]));
    switch (r.outcome) {
    case keyfile::ReadOutcome::Read: std::puts("read"); break;
    case keyfile::ReadOutcome::Empty: std::puts("empty"); return 0;
    case keyfile::ReadOutcome::WrongPassword: std::puts("wrong-password"); return 0;
    case keyfile::ReadOutcome::Damaged: std::printf("damaged %d\n", r.line); return 0;
    case keyfile::ReadOutcome::Unreadable: std::puts("unreadable"); return 0;
    case keyfile::ReadOutcome::NotRegular: std::puts("not-regular"); return 0;
    case keyfile::ReadOutcome::TooLarge: std::puts("too-large"); return 0;
    }
    const keyfile::Contents& c = r.contents;
    std::printf("left %d\ntop %d\nx %d\ny %d\nn %d\n", c.settings.mainLeft, c.settings.mainTop,
                c.settings.entryLeft, c.settings.entryTop, c.settings.alwaysOnTop ? 1 : 0);
    for (qsizetype i = 0; i < c.entries.size(); ++i)
        std::printf("entry %s\t%s\n", c.entries.at(i).item.toUtf8().constData(),
                    c.entries.at(i).id.toUtf8().constData());
    return 0;
}

}   // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "write") == 0) return Write(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "read") == 0) return Read(argc, argv);
    return Usage();
}
