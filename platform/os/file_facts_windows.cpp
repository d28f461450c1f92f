#include "platform/os/file_facts.h"

#include <windows.h>
#include <QDir>
#include <algorithm>

namespace platform::files {

namespace {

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

}   // namespace

// The times are FILETIME ticks of 100 ns.
bool Settled(const Facts& facts) {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    constexpr qint64 kStep = qint64(2) * 10000000;
    return Ticks(now) - std::max(facts.modified, facts.changed) > kStep;
}

Facts Probe(const QString& path) {
    // Only the facts are asked for, so that any file opens, also one that others
    // hold open; a folder needs the backup flag to be opened at all.
    const HANDLE handle = CreateFileW(qUtf16Printable(QDir::toNativeSeparators(path)),
                                      FILE_READ_ATTRIBUTES,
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

Facts ProbeOpen(qintptr handle) { return FactsOf(reinterpret_cast<HANDLE>(handle)); }

}   // namespace platform::files
