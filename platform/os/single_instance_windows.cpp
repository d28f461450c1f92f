#include "platform/os/single_instance.h"

#include <windows.h>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QWinEventNotifier>
#include <vector>

namespace platform {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");

std::wstring Wide(const QString& text) { return text.toStdWString(); }

// Paths on Windows are the same whatever the case of their letters.
QString PathKey(const QString& path) {
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString resolved = folder.isEmpty() ? info.absoluteFilePath()
                                              : folder + QLatin1Char('/') + info.fileName();
    return resolved.toCaseFolded();
}

// The key file as the system knows it (its volume and its number there, so
// that every link to it is the same), or where it will be when there is none yet.
QByteArray KeyFileIdentity(const QString& keyFile, bool* exists) {
    *exists = false;
    const HANDLE handle = CreateFileW(Wide(QDir::toNativeSeparators(keyFile)).c_str(),
                                      FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info{};
        const bool known = GetFileType(handle) == FILE_TYPE_DISK &&
                           GetFileInformationByHandle(handle, &info) &&
                           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        CloseHandle(handle);
        if (known) {
            *exists = true;
            return "file " + QByteArray::number(quint64(info.dwVolumeSerialNumber)) + ' ' +
                   QByteArray::number((quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
        }
    }
    return "path " + PathKey(keyFile).toUtf8();
}

QString Hash(const QByteArray& key) {
    return QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(40));
}

QString UserName() {
    wchar_t name[257] = {};
    DWORD size = 257;
    return GetUserNameW(name, &size) ? QString::fromWCharArray(name) : QString();
}

// How long a later start waits for its request to be taken once the pipe is
// open. The holder reads it from its event loop, which never waits long.
constexpr DWORD kTakePatience = 1000;

// True when the process at the server end of a pipe runs as this user.
bool ServerIsThisUser(HANDLE pipe) {
    ULONG server = 0;
    if (!GetNamedPipeServerProcessId(pipe, &server)) return false;
    const auto userOf = [](HANDLE process, std::vector<char>* user) {
        HANDLE token = nullptr;
        if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return false;
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        user->resize(size);
        const bool known = size > 0 &&
                           GetTokenInformation(token, TokenUser, user->data(), size, &size);
        CloseHandle(token);
        return known;
    };
    // Another user's process is usually not even to be opened.
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, server);
    if (!process) return false;
    std::vector<char> theirs;
    std::vector<char> ours;
    const bool known = userOf(process, &theirs) && userOf(GetCurrentProcess(), &ours);
    CloseHandle(process);
    return known && EqualSid(reinterpret_cast<TOKEN_USER*>(theirs.data())->User.Sid,
                             reinterpret_cast<TOKEN_USER*>(ours.data())->User.Sid);
}

// Writes all of bytes, giving up after `patience` ms: a server that never reads
// leaves the write pending for ever.
bool WriteWithin(HANDLE pipe, const QByteArray& bytes, DWORD patience) {
    OVERLAPPED writing{};
    writing.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!writing.hEvent) return false;
    DWORD written = 0;
    bool done = WriteFile(pipe, bytes.constData(), DWORD(bytes.size()), &written, &writing);
    if (!done && GetLastError() == ERROR_IO_PENDING) {
        if (WaitForSingleObject(writing.hEvent, patience) != WAIT_OBJECT_0) CancelIo(pipe);
        done = GetOverlappedResult(pipe, &writing, &written, TRUE);
    }
    CloseHandle(writing.hEvent);
    return done && written == DWORD(bytes.size());
}

// What a later start met on the channel.
enum class Reached {
    Holder,        // this user's program took the request
    Nobody,        // no pipe of that name
    Unreachable,   // a pipe of that name that is not this user's, or that takes nothing
};

// Asks the program that holds the key file to come to the front; tried again
// for up to `patience` ms while there is no pipe (the holder makes it right
// after it takes the locks). Anyone may make a pipe of that name first: the
// request goes only to a server of this user, and is given up on when not
// taken in a moment. That holder may bring its window to the front: the user
// started this process, which may still take the foreground, and lends that
// right to the holder.
Reached AskHolderToRaise(const QString& pipe, int patience) {
    const std::wstring name = Wide(pipe);
    const QDeadlineTimer deadline(patience);
    for (;;) {
        const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_OVERLAPPED, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            bool taken = false;
            if (ServerIsThisUser(handle)) {
                ULONG holder = 0;
                if (GetNamedPipeServerProcessId(handle, &holder)) AllowSetForegroundWindow(holder);
                taken = WriteWithin(handle, kRaise, kTakePatience);
            }
            CloseHandle(handle);
            return taken ? Reached::Holder : Reached::Unreachable;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_PIPE_BUSY) {
            // Another start is talking to the holder: wait for the pipe to be free.
            WaitNamedPipeW(name.c_str(), DWORD(qMax<qint64>(deadline.remainingTime(), 1)));
        } else {
            if (deadline.hasExpired()) return Reached::Nobody;
            QThread::msleep(20);
        }
        if (deadline.hasExpired())
            return error == ERROR_PIPE_BUSY ? Reached::Unreachable : Reached::Nobody;
    }
}

enum class Taken { Yes, Busy, NoFiles, NotAFile, Failed };

}   // namespace

struct SingleInstance::Held {
    HANDLE lockFile = INVALID_HANDLE_VALUE;
    HANDLE keyFileMark = nullptr;
    HANDLE pipe = INVALID_HANDLE_VALUE;
    HANDLE pipeEvent = nullptr;
    OVERLAPPED overlapped{};
    std::unique_ptr<QWinEventNotifier> notifier;
    const std::function<void()>* raise = nullptr;

    ~Held() {
        notifier.reset();
        if (pipe != INVALID_HANDLE_VALUE) {
            CancelIo(pipe);
            CloseHandle(pipe);
        }
        if (pipeEvent) CloseHandle(pipeEvent);
        if (keyFileMark) CloseHandle(keyFileMark);
        // Opened to be removed when closed, and shared with nobody meanwhile: the
        // file removed is always this run's own.
        if (lockFile != INVALID_HANDLE_VALUE) CloseHandle(lockFile);
    }

    Taken takeLockFile(const QString& path, files::Failure* failure);
    Taken markKeyFile(const QByteArray& identity);
    void listen(const QString& name);
    void waitForNext();
    void answer();
};

// The lock file is held open without sharing: nobody else can open it, nor
// remove or replace it, while this run lives. It goes when this run's handle
// closes, also when the process ends any other way.
Taken SingleInstance::Held::takeLockFile(const QString& path, files::Failure* failure) {
    const std::wstring name = Wide(QDir::toNativeSeparators(path));
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return Taken::NotAFile;
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return Taken::Busy;
        // The folder takes no new files: no program can save a key file there either.
        if ((error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) &&
            attributes == INVALID_FILE_ATTRIBUTES)
            return Taken::NoFiles;
        // Making the file is the folder's matter; opening one that is there, the file's.
        *failure = files::SystemFailure(int(error), attributes == INVALID_FILE_ATTRIBUTES
                                                        ? files::Subject::Folder
                                                        : files::Subject::File);
        return Taken::Failed;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return Taken::NotAFile;
    }
    lockFile = handle;
    return Taken::Yes;
}

// The key file itself, whatever name leads to it: a named mark of this logon
// session, after the file's volume and number.
Taken SingleInstance::Held::markKeyFile(const QByteArray& identity) {
    const std::wstring name = Wide(QStringLiteral("Local\\vandorel-") + Hash(identity));
    const HANDLE mark = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mark) return Taken::Yes;   // the lock file alone guards it then
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mark);
        return Taken::Busy;
    }
    keyFileMark = mark;
    return Taken::Yes;
}

void SingleInstance::Held::listen(const QString& name) {
    // The first instance of the name only: a pipe someone else made under it is
    // never taken for ours. By default only its creator (and the system's
    // administrators) may write to it.
    pipe = CreateNamedPipeW(Wide(name).c_str(),
                            PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED |
                                FILE_FLAG_FIRST_PIPE_INSTANCE,
                            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
                            64, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return;   // no channel: a later start is told it is in use
    pipeEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!pipeEvent) return;
    notifier = std::make_unique<QWinEventNotifier>(pipeEvent);
    QObject::connect(notifier.get(), &QWinEventNotifier::activated, [this] { answer(); });
    waitForNext();
}

// Waits, without blocking, for the next later start to connect.
void SingleInstance::Held::waitForNext() {
    for (;;) {
        overlapped = OVERLAPPED{};
        overlapped.hEvent = pipeEvent;
        ResetEvent(pipeEvent);
        if (ConnectNamedPipe(pipe, &overlapped)) return;   // the event is set
        const DWORD error = GetLastError();
        if (error == ERROR_IO_PENDING) return;
        if (error == ERROR_PIPE_CONNECTED) {
            SetEvent(pipeEvent);
            return;
        }
        if (error != ERROR_NO_DATA) return;   // the channel is broken: no more answers
        DisconnectNamedPipe(pipe);            // connected and gone already: next one
    }
}

void SingleInstance::Held::answer() {
    DWORD ignored = 0;
    GetOverlappedResult(pipe, &overlapped, &ignored, FALSE);
    // The later start sends its request at once and goes: a short wait is enough.
    char got[8] = {};
    DWORD have = 0;
    const QDeadlineTimer deadline(200);
    while (have < DWORD(kRaise.size()) && !deadline.hasExpired()) {
        OVERLAPPED reading{};
        reading.hEvent = pipeEvent;
        ResetEvent(pipeEvent);
        DWORD n = 0;
        if (!ReadFile(pipe, got + have, DWORD(kRaise.size()) - have, &n, &reading)) {
            if (GetLastError() != ERROR_IO_PENDING) break;
            if (WaitForSingleObject(pipeEvent, DWORD(qMax<qint64>(deadline.remainingTime(), 0))) !=
                WAIT_OBJECT_0) {
                CancelIo(pipe);
                GetOverlappedResult(pipe, &reading, &n, TRUE);
                break;
            }
            if (!GetOverlappedResult(pipe, &reading, &n, FALSE)) break;
        }
        if (n == 0) break;
        have += n;
    }
    DisconnectNamedPipe(pipe);
    waitForNext();
    if (QByteArray(got, int(have)) == kRaise && raise && *raise) (*raise)();
}

void SingleInstance::Release::operator()(Held* held) const { delete held; }

SingleInstance::Claim SingleInstance::claim() {
    if (claimed_) return claim_;
    claimed_ = true;
    bool keyFileExists = false;
    const QByteArray identity = KeyFileIdentity(keyFilePath_, &keyFileExists);
    QString exe = QFileInfo(executablePath_).canonicalFilePath();
    if (exe.isEmpty()) exe = QFileInfo(executablePath_).absoluteFilePath();
    const QString pipe = QStringLiteral("\\\\.\\pipe\\vandorel-") +
                         Hash(UserName().toUtf8() + '\0' + identity + '\0' +
                              exe.toCaseFolded().toUtf8());
    // The key file is taken. No pipe of this program's: another program or
    // user holds it. A pipe there that is not the holder's has taken the name
    // from this program's first start, which then cannot be asked: this start
    // ends as if it had been.
    const auto holderAnswers = [&pipe](int patience) {
        return AskHolderToRaise(pipe, patience) == Reached::Nobody ? Claim::OtherProgram
                                                                   : Claim::SameProgram;
    };
    auto held = std::make_unique<Held>();
    held->raise = &raise_;
    switch (held->takeLockFile(lockPath_, &failure_)) {
    case Taken::NotAFile: return claim_ = Claim::LockNotAFile;
    case Taken::Failed: return claim_ = Claim::LockFailed;
    // The holder listens right after it takes the locks: give it a moment.
    case Taken::Busy: return claim_ = holderAnswers(250);
    case Taken::NoFiles:
        // Whatever does not take the request there is no running program.
        if (AskHolderToRaise(pipe, 0) == Reached::Holder) return claim_ = Claim::SameProgram;
        break;
    case Taken::Yes: break;
    }
    if (keyFileExists && held->markKeyFile(identity) == Taken::Busy) {
        held.reset();
        return claim_ = holderAnswers(250);
    }
    held->listen(pipe);
    held_.reset(held.release());
    return claim_ = Claim::Ours;
}

}   // namespace platform
