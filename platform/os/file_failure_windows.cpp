#include "platform/os/file_failure.h"

#include <windows.h>

namespace platform::files {

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

}   // namespace

Failure SystemFailure(int code, Subject subject) {
    Failure failure;
    failure.code = code;
    failure.system = qt_error_string(code);
    failure.subject = subject;
    switch (DWORD(code)) {
    case ERROR_ACCESS_DENIED: failure.fault = Fault::NoPermission; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: failure.fault = Fault::InUse; break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: failure.fault = Fault::NotFound; break;
    case ERROR_WRITE_PROTECT: failure.fault = Fault::ReadOnlyDisk; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: failure.fault = Fault::DiskFull; break;
    case kDiskQuotaExceeded: failure.fault = Fault::QuotaFull; break;
    case ERROR_FILE_TOO_LARGE: failure.fault = Fault::SizeLimit; break;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY: failure.fault = Fault::DiskError; break;
    case ERROR_CANT_RESOLVE_FILENAME: failure.fault = Fault::LinkLoop; break;
    default: failure.fault = Fault::Other; break;
    }
    return failure;
}

}   // namespace platform::files
