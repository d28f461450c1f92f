#include "app/session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cerrno>

#include "keyfile/key_file.h"
#include "resources/texts.h"
#include "ui/login_dialog.h"
#include "widgets/message_box.h"

namespace {

QString DamageText(keyfile::Damage damage) {
    switch (damage) {
    case keyfile::Damage::ShortPasswordLine: return text::DamageShortPasswordLine;
    case keyfile::Damage::BadKeyCharacter: return text::DamageBadKeyCharacter;
    case keyfile::Damage::MissingHeader: return text::DamageMissingHeader;
    case keyfile::Damage::EmptyNumber: return text::DamageEmptyNumber;
    case keyfile::Damage::NotANumber: return text::DamageNotANumber;
    case keyfile::Damage::MissingId: return text::DamageMissingId;
    case keyfile::Damage::BadEncoding: return text::DamageBadEncoding;
    case keyfile::Damage::TooManyEntries: return text::DamageTooManyEntries;
    case keyfile::Damage::LfLineEnds: return text::DamageLfLineEnds;
    case keyfile::Damage::None: break;
    }
    return QString();
}

// ---- The key file on disk ------------------------------------------------------

// What stat() says of a path (through links), to tell whether it changed.
struct FileFacts {
    bool exists = false;
    bool regular = false;
    qint64 size = 0;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileFacts& o) const {
        return exists == o.exists && regular == o.regular && size == o.size && device == o.device &&
               inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileFacts Look(const QString& path) {
    FileFacts facts;
    struct stat st {};
    // Anything there but "no such file" counts as present, also what cannot be stat'ed.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        facts.exists = errno != ENOENT && errno != ENOTDIR;
        return facts;
    }
    facts.exists = true;
    facts.regular = S_ISREG(st.st_mode);
    facts.size = st.st_size;
    facts.device = st.st_dev;
    facts.inode = st.st_ino;
    facts.modified = st.st_mtim;
    facts.changed = st.st_ctim;
    return facts;
}

// The hash (BLAKE2b) of a regular file expected to hold `size` bytes; null when it cannot
// be read or holds another number of bytes. Opened without blocking, so that a
// file swapped for a FIFO meanwhile cannot stop the program.
QByteArray HashOf(const QString& path, qint64 size) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return QByteArray();
    QByteArray hash;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == size) {
        QCryptographicHash digest(QCryptographicHash::Blake2b_256);
        char buffer[65536];
        qint64 total = 0;
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && total <= size) {
            digest.addData(QByteArrayView(buffer, n));
            total += n;
        }
        if (n == 0 && total == size) hash = digest.result();
    }
    ::close(fd);
    return hash;
}

// The state of a key file just read; before: its facts from before the read.
Session::DiskState StateAfterReading(const QString& path, const FileFacts& before) {
    Session::DiskState state;
    state.exists = true;
    state.size = before.size;
    state.hash = before.regular ? HashOf(path, before.size) : QByteArray();
    state.known = !state.hash.isNull() && Look(path) == before;
    return state;
}

// Asks whether to replace a key file written by someone else; true: replace it.
bool AskToOverwrite(QWidget* parent, const QString& text) {
    return widgets::Ask(parent, text + text::OverwriteQuestion,
                        {text::OverwriteKeyFile, "overwriteButton"},
                        {text::KeepKeyFile, "keepButton"});
}

// What stands at the key file's place instead of a file, in a message.
QString KindText(keyfile::FileKind kind) {
    switch (kind) {
    case keyfile::FileKind::Directory: return text::KindDirectory;
    case keyfile::FileKind::Fifo: return text::KindFifo;
    case keyfile::FileKind::Device: return text::KindDevice;
    case keyfile::FileKind::Socket: return text::KindSocket;
    case keyfile::FileKind::None:
    case keyfile::FileKind::Regular:
    case keyfile::FileKind::Other:
    case keyfile::FileKind::Unknown: break;
    }
    return text::KindOther;
}

// Megabytes with one decimal, rounded up so that a file just over the cap
// never reads as the cap itself.
QString Megabytes(qint64 bytes) {
    const qint64 tenths = (bytes * 10 + 1024 * 1024 - 1) / (1024 * 1024);
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

}   // namespace

Session::Session(const QString& executablePath)
    : keyFilePath_(QFileInfo(executablePath).absolutePath() + QStringLiteral("/List.dat")),
      instance_(std::in_place, keyFilePath_, executablePath) {}

Session::~Session() = default;

void Session::releaseInstance() { instance_.reset(); }

Session::Start Session::start() {
    if (Start end = Start::Refused; !claimKeyFile(&end)) return end;
    // A named pipe or a device at the key file's place is no missing key file
    // (a save would replace it): refuse it before anything else. A folder there
    // counts as no key file; saving then fails with the reason.
    const keyfile::FileKind kind = keyfile::Probe(keyFilePath_);
    if (keyfile::IsSpecial(kind)) {
        widgets::MessageBox(nullptr,
                            text::KeyFileNotRegular.arg(KindText(kind),
                                                        QDir::toNativeSeparators(keyFilePath_)),
                            widgets::Icon::Exclamation);
        return Start::Refused;
    }
    keyFileExisted_ = kind == keyfile::FileKind::Regular || kind == keyfile::FileKind::Unknown;
    windowStart_.placeEntryDialog = keyFileExisted_;
    const QString welcome = text::Welcome +
                            (keyFileExisted_ ? text::KeyFileExists : text::NoKeyFileYet);

    // Until the password matches or the user gives up. The close box keeps the
    // password of the attempt before, which is then checked again.
    QString password;
    for (;;) {
        const LoginDialog::Answer answer = LoginDialog::askPassword(welcome);
        if (answer.how == LoginDialog::Closed::Cancel) return Start::Cancelled;
        if (answer.how == LoginDialog::Closed::Ok) password = answer.password;
        if (password.isEmpty()) return Start::Cancelled;
        const Load loaded = load(password);
        if (loaded == Load::Read) break;
        if (loaded == Load::Refused) return Start::Refused;
    }
    password_ = password;

    window_ = std::make_unique<MainWindow>(entries_, windowStart_, this);
    window_->showWithFocusInList();
    QTimer::singleShot(0, window_.get(), [this] { settleDiskState(); });
    return Start::Opened;
}

bool Session::claimKeyFile(Start* end) {
    using Claim = platform::SingleInstance::Claim;
    switch (instance_->claim()) {
    case Claim::Ours: instance_->setRaiseHandler([this] { raiseWindow(); }); return true;
    case Claim::SameProgram: *end = Start::AlreadyRunning; return false;
    case Claim::OtherProgram:
        widgets::MessageBox(nullptr, text::KeyFileInUse.arg(QDir::toNativeSeparators(keyFilePath_)),
                            widgets::Icon::Exclamation);
        break;
    case Claim::LockNotAFile:
        widgets::MessageBox(nullptr,
                            text::LockNotAFile.arg(QDir::toNativeSeparators(instance_->lockPath())),
                            widgets::Icon::Exclamation);
        break;
    case Claim::LockFailed:
        widgets::MessageBox(nullptr,
                            text::LockFailed.arg(instance_->reason(),
                                                 QDir::toNativeSeparators(instance_->lockPath())),
                            widgets::Icon::Exclamation);
        break;
    }
    *end = Start::Refused;
    return false;
}

void Session::raiseWindow() {
    // A dialog open over the window (or the login dialog before there is one) is
    // where the user works; the main window comes back from the taskbar first.
    if (window_ && window_->isMinimized()) window_->showNormal();
    QWidget* front = QApplication::activeModalWidget();
    if (!front) front = window_.get();
    if (!front) return;
    if (front->isMinimized()) front->showNormal();
    front->raise();
    front->activateWindow();
}

Session::Load Session::load(const QString& password) {
    if (!keyFileExisted_) return Load::Read;
    const FileFacts before = Look(keyFilePath_);
    const keyfile::ReadResult result = keyfile::Read(keyFilePath_, password);
    const QString where = QDir::toNativeSeparators(keyFilePath_);
    switch (result.outcome) {
    case keyfile::ReadOutcome::Empty:
        settleDiskState_ = [this, before] { readState_ = StateAfterReading(keyFilePath_, before); };
        return Load::Read;
    case keyfile::ReadOutcome::WrongPassword:
        widgets::MessageBox(nullptr, text::WrongPassword, widgets::Icon::Exclamation);
        return Load::WrongPassword;
    case keyfile::ReadOutcome::Damaged:
        widgets::MessageBox(
            nullptr, text::KeyFileDamaged.arg(result.line).arg(DamageText(result.damage), where),
            widgets::Icon::Exclamation);
        return Load::Refused;
    case keyfile::ReadOutcome::Unreadable:
        widgets::MessageBox(nullptr, text::KeyFileUnreadable.arg(result.reason, where),
                            widgets::Icon::Exclamation);
        return Load::Refused;
    case keyfile::ReadOutcome::NotRegular:
        widgets::MessageBox(nullptr, text::KeyFileNotRegular.arg(KindText(result.kind), where),
                            widgets::Icon::Exclamation);
        return Load::Refused;
    case keyfile::ReadOutcome::TooLarge:
        widgets::MessageBox(nullptr,
                            text::KeyFileTooLarge.arg(Megabytes(result.size))
                                .arg(keyfile::kMaxFileBytes / (1024 * 1024))
                                .arg(where),
                            widgets::Icon::Exclamation);
        return Load::Refused;
    case keyfile::ReadOutcome::Read: break;
    }
    settleDiskState_ = [this, before] { readState_ = StateAfterReading(keyFilePath_, before); };
    entries_.reset(result.contents.entries);
    windowStart_.settings = result.contents.settings;
    windowStart_.placeMainWindow = true;
    return Load::Read;
}

void Session::settleDiskState() {
    if (!settleDiskState_) return;
    const std::function<void()> settle = std::move(settleDiskState_);
    settleDiskState_ = nullptr;
    settle();
}

bool Session::mayReplaceKeyFile() {
    settleDiskState();
    const FileFacts now = Look(keyFilePath_);
    // Gone, or not a file (which the write refuses to replace): no key file there to lose.
    if (!now.exists || !now.regular) return true;
    const QString where = QDir::toNativeSeparators(keyFilePath_);
    if (!readState_.exists) return AskToOverwrite(window_.get(), text::KeyFileAppeared.arg(where));
    const bool same = readState_.known && now.size == readState_.size &&
                      HashOf(keyFilePath_, now.size) == readState_.hash;
    return same || AskToOverwrite(window_.get(), text::KeyFileChangedOnDisk.arg(where));
}

bool Session::save() {
    if (!mayReplaceKeyFile()) return false;   // the window stays, with the run's list
    keyfile::Contents contents;
    contents.password = password_;
    contents.settings = window_->settings();
    contents.entries = entries_.entries();
    const keyfile::SaveResult result = keyfile::Write(keyFilePath_, contents, keyfile::DrawKeys());
    QWidget* parent = window_.get();
    switch (result.problem) {
    case keyfile::SaveProblem::None:
        // What this run wrote is now what it read; the window closes next, so the
        // hash is taken only if a later save asks for it.
        settleDiskState_ = [this, after = Look(keyFilePath_)] {
            readState_ = StateAfterReading(keyFilePath_, after);
        };
        return true;
    case keyfile::SaveProblem::BadId:
        widgets::MessageBox(parent, text::SaveBadId.arg(contents.entries.value(result.entry).item),
                            widgets::Icon::Exclamation);
        break;
    case keyfile::SaveProblem::BadItem:
        widgets::MessageBox(parent,
                            text::SaveBadItem.arg(contents.entries.value(result.entry).item),
                            widgets::Icon::Exclamation);
        break;
    case keyfile::SaveProblem::NotRegular:
        widgets::MessageBox(parent,
                            text::SaveFailed.arg(QDir::toNativeSeparators(keyFilePath_),
                                                 text::SaveNotRegular.arg(KindText(result.kind))),
                            widgets::Icon::Exclamation);
        break;
    case keyfile::SaveProblem::BadPassword:
    case keyfile::SaveProblem::WriteFailed:
        widgets::MessageBox(parent,
                            text::SaveFailed.arg(QDir::toNativeSeparators(keyFilePath_),
                                                 result.reason.isEmpty() ? text::BadPasswordChars
                                                                         : result.reason),
                            widgets::Icon::Exclamation);
        break;
    }
    return false;
}

void Session::setPassword(const QString& password) { password_ = password; }
