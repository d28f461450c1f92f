#include "platform/os/files.h"
#include "platform/os/save_names.h"

#include <windows.h>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace platform::files {

namespace {

const wchar_t* Native(const QString& path) {
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

HANDLE Handle(qintptr handle) { return reinterpret_cast<HANDLE>(handle); }

qint64 Ticks(const FILETIME& t) {
    return qint64((quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

Facts FactsOf(HANDLE handle) {
    Facts facts;
    switch (GetFileType(handle)) {
    case FILE_TYPE_CHAR: facts.kind = Kind::Device; return facts;
    case FILE_TYPE_PIPE: facts.kind = Kind::Fifo; return facts;
    case FILE_TYPE_DISK: break;
    default: facts.kind = Kind::Other; return facts;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        facts.kind = Kind::Unknown;
        return facts;
    }
    facts.kind = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? Kind::Directory : Kind::Regular;
    facts.size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    facts.device = info.dwVolumeSerialNumber;
    facts.inode = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    facts.modified = Ticks(info.ftLastWriteTime);
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        facts.changed = basic.ChangeTime.QuadPart;
    return facts;
}

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

// The failure a system error code stands for; subject is what the call was on.
Failure FailureOf(DWORD error, Subject subject) {
    Failure failure;
    failure.code = int(error);
    failure.system = qt_error_string(int(error));
    failure.subject = subject;
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: failure.fault = Fault::NoPermission; break;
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
    default: failure.fault = Fault::Other; break;
    }
    return failure;
}

}   // namespace

// The times are FILETIME ticks of 100 ns.
bool Settled(const Facts& facts) {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    constexpr qint64 kStep = qint64(2) * 10000000;
    return Ticks(now) - std::max(facts.modified, facts.changed) > kStep;
}

Facts Look(const QString& path) {
    // Only the facts are asked for, so that any file opens, also one that others
    // hold open; a folder needs the backup flag to be opened at all.
    const HANDLE handle = CreateFileW(Native(QDir::toNativeSeparators(path)), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        Facts facts;
        facts.kind = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Kind::None
                                                                                    : Kind::Unknown;
        return facts;
    }
    const Facts facts = FactsOf(handle);
    CloseHandle(handle);
    return facts;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (Handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(Handle(handle_));
}

bool ReadOnlyFile::open(const QString& path) {
    // Others may go on reading, writing and renaming the file meanwhile, as they
    // may on the other systems.
    const HANDLE handle = CreateFileW(Native(QDir::toNativeSeparators(path)), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failure_ = FailureOf(GetLastError(), Subject::File);
        return false;
    }
    handle_ = reinterpret_cast<qintptr>(handle);
    return true;
}

Facts ReadOnlyFile::facts() {
    const Facts facts = FactsOf(Handle(handle_));
    if (facts.kind == Kind::Unknown) failure_ = FailureOf(GetLastError(), Subject::File);
    return facts;
}

qint64 ReadOnlyFile::read(char* buffer, qint64 size) {
    DWORD got = 0;
    // One call reads at most 4 GB less one block; the callers ask for far less.
    const DWORD ask = DWORD(qMin<qint64>(size, 0x7ffff000));
    if (!ReadFile(Handle(handle_), buffer, ask, &got, nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
        failure_ = FailureOf(error, Subject::File);
        return -1;
    }
    return got;
}

SaveFile::~SaveFile() { cancel(); }

bool SaveFile::open(const QString& path) {
    cancel();
    failure_ = Failure();
    target_ = FinalTarget(path);
    // A name of its own beside the target, so that the rename stays on one volume.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NewSaveName(target_);
        // Shared with no one while it is written.
        const HANDLE handle = CreateFileW(Native(QDir::toNativeSeparators(name)), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            failure_ = FailureOf(error, Subject::Folder);
            return false;
        }
        handle_ = reinterpret_cast<qintptr>(handle);
        temporary_ = name;
        return true;
    }
    failure_ = FailureOf(ERROR_FILE_EXISTS, Subject::Folder);
    return false;
}

bool SaveFile::write(const char* data, qint64 size) {
    flushed_ = false;
    while (size > 0) {
        DWORD put = 0;
        const DWORD ask = DWORD(qMin<qint64>(size, 0x7ffff000));
        if (!WriteFile(Handle(handle_), data, ask, &put, nullptr)) {
            failure_ = FailureOf(GetLastError(), Subject::File);
            return false;
        }
        data += put;
        size -= put;
    }
    return true;
}

bool SaveFile::flush() {
    if (!FlushFileBuffers(Handle(handle_))) {
        failure_ = FailureOf(GetLastError(), Subject::File);
        cancel();
        return false;
    }
    flushed_ = true;
    return true;
}

bool SaveFile::commit() {
    if (!flushed_ && !flush()) return false;
    close();
    // Through to the disk before it returns, the rename included.
    if (!MoveFileExW(Native(QDir::toNativeSeparators(temporary_)),
                     Native(QDir::toNativeSeparators(target_)),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        // A read-only key file, or one another program holds open, is the
        // file's fault; anything else the folder's.
        const DWORD attributes = GetFileAttributesW(Native(QDir::toNativeSeparators(target_)));
        const bool fileAtFault = error == ERROR_SHARING_VIOLATION ||
                                 (attributes != INVALID_FILE_ATTRIBUTES &&
                                  (attributes & FILE_ATTRIBUTE_READONLY));
        failure_ = FailureOf(error, fileAtFault ? Subject::File : Subject::Folder);
        cancel();
        return false;
    }
    // MOVEFILE_WRITE_THROUGH returns only once the rename is on disk: the
    // folder needs nothing more.
    temporary_.clear();
    return true;
}

void SaveFile::close() {
    if (Handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(Handle(handle_));
    handle_ = -1;
    flushed_ = false;
}

void SaveFile::cancel() {
    close();
    if (!temporary_.isEmpty()) DeleteFileW(Native(QDir::toNativeSeparators(temporary_)));
    temporary_.clear();
}

int RemoveLeftoverSaves(const QString& path) {
    const QFileInfo target(FinalTarget(path));
    const QString folder = QDir::toNativeSeparators(target.absolutePath()) + QLatin1Char('\\');
    const QString pattern = folder + SaveNamePattern(target.fileName());
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(Native(pattern), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int removed = 0;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (!IsSaveName(name, target.fileName(), Qt::CaseInsensitive)) continue;
        // Not a folder, nor a link of any kind.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        // A save under way holds its file shared with no one: deleting it fails.
        if (DeleteFileW(Native(folder + name))) ++removed;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return removed;
}

Failure SystemFailure(int code, Subject subject) { return FailureOf(DWORD(code), subject); }

}   // namespace platform::files
