// Writes a key file of COUNT entries for the session benchmark, through the
// program's own writer: item names of mixed Japanese and Latin text and of
// mixed lengths, IDs of 8 to 24 characters, the same every time.
//
//   make_list PATH PASSWORD COUNT
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "keyfile/prepared_save.h"
#include "keyfile/writer.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_list PATH PASSWORD COUNT\n");
        return 2;
    }
    const int count = std::atoi(argv[3]);
    if (count < 0 || count > keyfile::kMaxEntries) {
        std::fprintf(stderr, "make_list: COUNT must be 0 to %d\n", keyfile::kMaxEntries);
        return 2;
    }
    const QStringList kinds = {
        QStringLiteral("ネット銀行"),       QStringLiteral("Web mail"),
        QStringLiteral("ショッピング"),     QStringLiteral("証券口座 (NISA)"),
        QStringLiteral("社内システム"),     QStringLiteral("Forum"),
        QStringLiteral("クレジットカード"), QStringLiteral("動画配信サービス"),
    };
    std::mt19937 random(20240615);   // a fixed seed: every run reads the same file
    std::uniform_int_distribution<int> length(8, 24);
    std::uniform_int_distribution<int> character(u'!', u'~');

    keyfile::Contents contents;
    contents.password = QString::fromUtf8(argv[2]);
    contents.settings.mainLeft = 1440;
    contents.settings.mainTop = 1440;
    contents.entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString id;
        for (int n = length(random); n > 0; --n) id += QChar(char16_t(character(random)));
        contents.entries.append(
            {QStringLiteral("%1 その%2").arg(kinds[i % kinds.size()]).arg(i), id});
    }
    const keyfile::SaveResult result = keyfile::Write(QString::fromUtf8(argv[1]), contents,
                                                      keyfile::Keys{23, 57});
    if (!result.ok()) {
        std::fprintf(stderr, "make_list: cannot write %s: %s\n", argv[1],
                     result.failure.system.toUtf8().constData());
        return 1;
    }
    return 0;
}
