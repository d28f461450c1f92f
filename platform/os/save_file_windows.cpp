#include "platform/os/save_file.h"

#include <windows.h>
#include <QDir>
#include <QFileInfo>

#include "platform/os/held_file_windows.h"

namespace platform::files {

namespace {

HANDLE Handle(qintptr handle) { return reinterpret_cast<HANDLE>(handle); }

const wchar_t* Native(const QString& path) {
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

// The attributes a user gives a file and a replace keeps; not read-only,
// which would make the file a refusal of the next save.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Gives the new file the creation time and the attributes of the file it is
// to replace, if there is one. Windows' replace does the same (and keeps the
// old file's security too); the move that stands in for it where it fails
// keeps them this way. Where the system cannot, the save goes on without.
void TakeOverFacts(HANDLE file, const QString& target) {
    WIN32_FILE_ATTRIBUTE_DATA old{};
    if (!GetFileAttributesExW(Native(target), GetFileExInfoStandard, &old)) return;
    FILE_BASIC_INFO basic{};
    basic.CreationTime.LowPart = old.ftCreationTime.dwLowDateTime;
    basic.CreationTime.HighPart = LONG(old.ftCreationTime.dwHighDateTime);
    basic.FileAttributes = old.dwFileAttributes & kKeptAttributes;
    if (!basic.FileAttributes) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

// Puts the new file in the old one's place: the old file's security,
// attributes and creation time kept where there is an old file and the volume
// can (Windows' replace), else a move, through to the disk. 0, or why not.
DWORD Place(const QString& replacement, const QString& target, bool* flushed) {
    *flushed = false;
    if (GetFileAttributesW(Native(target)) != INVALID_FILE_ATTRIBUTES) {
        // Not tried against a holder: under Wine a refused replace leaves a
        // file of its own behind.
        if (HoldOn(target) == Hold::Held) return ERROR_SHARING_VIOLATION;
        if (ReplaceFileW(Native(target), Native(replacement), nullptr,
                         REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                         nullptr))
            return 0;
        const DWORD error = GetLastError();
        // Refused for the old file's sake (held, or not this user's to
        // replace): a move would be refused too, or would lose what the old
        // file has.
        if (error == ERROR_ACCESS_DENIED || HeldError(error) ||
            error == ERROR_UNABLE_TO_REMOVE_REPLACED)
            return error;
        // A volume without the replace (or the old file gone meanwhile): a move.
    }
    // Through to the disk before it returns, the rename included.
    if (!MoveFileExW(Native(replacement), Native(target),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return GetLastError();
    *flushed = true;
    return 0;
}

// The replace has no way through to the disk of its own: the file's flush puts
// its new place on disk too, as the move's write through does. 0, or why not;
// a file another program holds against writing right after (a scan) is left
// to the system, which writes it out within moments.
DWORD FlushPlaced(const QString& target) {
    const HANDLE file = CreateFileW(Native(target), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    const DWORD error = FlushFileBuffers(file) ? 0 : GetLastError();
    CloseHandle(file);
    return error;
}

}   // namespace

bool SaveFile::open(const QString& path) {
    startOver(path);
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
    const QString replacement = QDir::toNativeSeparators(temporary_);
    const QString target = QDir::toNativeSeparators(target_);
    TakeOverFacts(Handle(handle_), target);
    close();
    HeldFileWait wait;
    bool flushed = false;
    while (const DWORD error = Place(replacement, target, &flushed)) {
        // A file held open by another program refuses the replace with a
        // sharing violation, or with access denied (no sharing of its
        // deletion), as a read-only file or one of another user does: asked
        // as a replace asks, the file tells them apart. A holder may let go in
        // a moment.
        Hold hold = HeldError(error) ? Hold::Held : Hold::Refused;
        if (error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED)
            hold = HoldOn(target);
        if (hold != Hold::Refused && wait.pause()) continue;
        // Held still, or refused by the file itself; else by the folder.
        const bool fileAtFault = hold == Hold::Held ||
                                 (hold == Hold::Refused && error == ERROR_ACCESS_DENIED);
        failure_ = SystemFailure(int(error), fileAtFault ? Subject::File : Subject::Folder);
        if (hold == Hold::Held) failure_.fault = Fault::InUse;
        cancel();
        return false;
    }
    temporary_.clear();
    placed_ = true;
    if (const DWORD error = flushed ? 0 : FlushPlaced(target)) {
        // In place, but maybe not for good.
        failure_ = SystemFailure(int(error), Subject::File);
        return false;
    }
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
