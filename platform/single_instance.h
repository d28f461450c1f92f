// One running copy per executable. The lock lives in the user's runtime (or temp)
// folder, named after a hash of the executable's full path, and is held until exit.
// A lock left by a copy that was killed is taken over.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace platform {

class SingleInstance {
public:
    explicit SingleInstance(const QString& executablePath);
    ~SingleInstance();
    // True when another copy of this executable holds the lock.
    bool PreviousInstance();

private:
    std::unique_ptr<QLockFile> lock_;
    bool checked_ = false;
    bool previous_ = false;
};

}  // namespace platform
