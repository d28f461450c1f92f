#include "platform/os/save_file.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace platform::files {

namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kLetterCount = int(sizeof(kLetters) - 1);
const QString kSaving = QStringLiteral(".saving-");
constexpr int kMarkLength = 6;

bool IsMarkLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

}   // namespace

QString NewSaveName(const QString& target) {
    QString name = target + kSaving;
    for (int i = 0; i < kMarkLength; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(kLetterCount)]);
    return name;
}

QString SaveNamePattern(const QString& target) { return target + kSaving + QLatin1Char('*'); }

bool IsSaveName(const QString& name, const QString& target, Qt::CaseSensitivity names) {
    if (name.size() != target.size() + kSaving.size() + kMarkLength ||
        !name.startsWith(target + kSaving, names))
        return false;
    for (qsizetype i = name.size() - kMarkLength; i < name.size(); ++i)
        if (!IsMarkLetter(name[i].unicode())) return false;
    return true;
}

SaveFile::~SaveFile() { cancel(); }

void SaveFile::startOver(const QString& path) {
    cancel();
    failure_ = Failure();
    placed_ = false;
    target_ = FinalTarget(path);
}

QString FinalTarget(const QString& path) {
    QString target = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(target);
        if (!info.isSymLink()) break;
        target = info.symLinkTarget();
    }
    return target;
}

}   // namespace platform::files
