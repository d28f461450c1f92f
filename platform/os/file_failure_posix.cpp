#include "platform/os/file_failure.h"

#include <cerrno>

namespace platform::files {

Failure SystemFailure(int code, Subject subject) {
    Failure failure;
    failure.code = code;
    failure.system = qt_error_string(code);
    failure.subject = subject;
    switch (code) {
    case EACCES:
    case EPERM: failure.fault = Fault::NoPermission; break;
    case ENOENT:
    case ENOTDIR: failure.fault = Fault::NotFound; break;
    case EROFS: failure.fault = Fault::ReadOnlyDisk; break;
    case ENOSPC: failure.fault = Fault::DiskFull; break;
    case EDQUOT: failure.fault = Fault::QuotaFull; break;
    case EFBIG: failure.fault = Fault::SizeLimit; break;
    case EIO: failure.fault = Fault::DiskError; break;
    case ELOOP: failure.fault = Fault::LinkLoop; break;
    default: failure.fault = Fault::Other; break;
    }
    return failure;
}

}   // namespace platform::files
