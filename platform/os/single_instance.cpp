#include "platform/os/single_instance.h"

namespace platform {

QString SingleInstance::lockPathFor(const QString& keyFilePath) {
    return keyFilePath + QStringLiteral(".lock");
}

SingleInstance::SingleInstance(const QString& keyFilePath, const QString& executablePath)
    : keyFilePath_(keyFilePath),
      executablePath_(executablePath),
      lockPath_(lockPathFor(keyFilePath)) {}

SingleInstance::~SingleInstance() = default;

}   // namespace platform
