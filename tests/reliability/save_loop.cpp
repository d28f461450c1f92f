// Saves two large key files by turns, without end, until killed. Prints
// "go <microseconds of one save>" once the file holds the second one.
#include <QElapsedTimer>
#include <cstdio>

#include "crash_contents.h"
#include "keyfile/prepared_save.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s key-file\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const keyfile::Contents contents[2] = {crash::Contents(0), crash::Contents(1)};
    QElapsedTimer timer;
    timer.start();
    if (!keyfile::Write(path, contents[1], crash::kKeys[1]).ok()) return 1;
    std::printf("go %lld\n", static_cast<long long>(timer.nsecsElapsed() / 1000));
    std::fflush(stdout);
    for (int i = 0;; i ^= 1)
        if (!keyfile::Write(path, contents[i], crash::kKeys[i]).ok()) return 1;
}
