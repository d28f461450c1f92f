#include "platform/os/save_file.h"

#include <windows.h>
#include <QDir>
#include <QFileInfo>

namespace platform::files {

namespace {

HANDLE Handle(qintptr handle) { return reinterpret_cast<HANDLE>(handle); }

}   // namespace

SaveFile::~SaveFile() { cancel(); }

bool SaveFile::open(const QString& path) {
    cancel();
    failure_ = Failure();
    target_ = FinalTarget(path);
    // A name of its own beside the target, so that the rename stays on one volume.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NewSaveName(target_);
        // Shared with no one while it is written.
        const HANDLE handle = CreateFileW(qUtf16Printable(QDir::toNativeSeparators(name)),
                                          GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            failure_ = SystemFailure(int(error), Subject::Folder);
            return false;
        }
        handle_ = reinterpret_cast<qintptr>(handle);
        temporary_ = name;
        return true;
    }
    failure_ = SystemFailure(ERROR_FILE_EXISTS, Subject::Folder);
    return false;
}

bool SaveFile::write(const char* data, qint64 size) {
    flushed_ = false;
    while (size > 0) {
        DWORD put = 0;
        const DWORD ask = DWORD(qMin<qint64>(size, 0x7ffff000));
        if (!WriteFile(Handle(handle_), data, ask, &put, nullptr)) {
            failure_ = SystemFailure(int(GetLastError()), Subject::File);
            return false;
        }
        data += put;
        size -= put;
    }
    return true;
}

bool SaveFile::flush() {
    if (!FlushFileBuffers(Handle(handle_))) {
        failure_ = SystemFailure(int(GetLastError()), Subject::File);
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
    if (!MoveFileExW(qUtf16Printable(QDir::toNativeSeparators(temporary_)),
                     qUtf16Printable(QDir::toNativeSeparators(target_)),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        // A read-only key file, or one another program holds open, is the
        // file's fault; anything else the folder's.
        const DWORD attributes = GetFileAttributesW(
            qUtf16Printable(QDir::toNativeSeparators(target_)));
        const bool fileAtFault = error == ERROR_SHARING_VIOLATION ||
                                 (attributes != INVALID_FILE_ATTRIBUTES &&
                                  (attributes & FILE_ATTRIBUTE_READONLY));
        failure_ = SystemFailure(int(error), fileAtFault ? Subject::File : Subject::Folder);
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
    if (!temporary_.isEmpty()) DeleteFileW(qUtf16Printable(QDir::toNativeSeparators(temporary_)));
    temporary_.clear();
}

int RemoveLeftoverSaves(const QString& path) {
    const QFileInfo target(FinalTarget(path));
    const QString folder = QDir::toNativeSeparators(target.absolutePath()) + QLatin1Char('\\');
    const QString pattern = folder + SaveNamePattern(target.fileName());
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(qUtf16Printable(pattern), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int removed = 0;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (!IsSaveName(name, target.fileName(), Qt::CaseInsensitive)) continue;
        // Not a folder, nor a link of any kind.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        // A save under way holds its file shared with no one: deleting it fails.
        if (DeleteFileW(qUtf16Printable(folder + name))) ++removed;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return removed;
}

}   // namespace platform::files
