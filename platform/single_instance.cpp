#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

static QString LockPath(const QString& executablePath) {
    QString canonical = QFileInfo(executablePath).canonicalFilePath();
    if (canonical.isEmpty()) canonical = QFileInfo(executablePath).absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QStringLiteral("/vandorel-") + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

SingleInstance::SingleInstance(const QString& executablePath)
    : lock_(std::make_unique<QLockFile>(LockPath(executablePath))) {
    lock_->setStaleLockTime(0);   // only a dead owner makes a lock stale
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::PreviousInstance() {
    if (!checked_) {
        checked_ = true;
        previous_ = !lock_->tryLock(0) && lock_->error() == QLockFile::LockFailedError;
    }
    return previous_;
}

}  // namespace platform
