#include "app/session.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/disk_file.h"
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
    case keyfile::Damage::TooManyEntries:
        return text::DamageTooManyEntries.arg(keyfile::kMaxEntries);
    case keyfile::Damage::LfLineEnds: return text::DamageLfLineEnds;
    case keyfile::Damage::None: break;
    }
    return QString();
}

// ---- The key file on disk ------------------------------------------------------

using disk_file::HashOf;
using disk_file::Look;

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

Session::Outcome Session::start() {
    if (Outcome end = Outcome::Refused; !claimKeyFile(&end)) return end;
    // A named pipe or a device at the key file's place is no missing key file
    // (a save would replace it): refuse it before anything else. A folder there
    // counts as no key file; saving then fails with the reason.
    const keyfile::FileKind kind = keyfile::Probe(keyFilePath_);
    if (keyfile::IsSpecial(kind)) {
        widgets::MessageBox(nullptr,
                            text::KeyFileNotRegular.arg(KindText(kind),
                                                        QDir::toNativeSeparators(keyFilePath_)),
                            widgets::Icon::Exclamation);
        return Outcome::Refused;
    }
    keyFileExisted_ = kind == keyfile::FileKind::Regular || kind == keyfile::FileKind::Unknown;
    windowSetup_.placeEntryDialog = keyFileExisted_;
    const QString welcome = text::Welcome +
                            (keyFileExisted_ ? text::KeyFileExists : text::NoKeyFileYet);
    // Until the password matches or the user gives up. The close box keeps the
    // password of the attempt before, which is then checked again.
    QString password;
    for (;;) {
        // The file is read while the user types the password (once the login
        // window is up, so as not to hold it back): after Enter, only the
        // password is checked, and the file read again if it changed meanwhile.
        const LoginDialog::Answer answer = LoginDialog::askPassword(welcome, [this] {
            startReadingAhead();
        });
        if (answer.how == LoginDialog::Closed::Cancel) return Outcome::Cancelled;
        if (answer.how == LoginDialog::Closed::Ok) password = answer.password;
        if (password.isEmpty()) return Outcome::Cancelled;
        const Load loaded = load(password);
        if (loaded == Load::Read) break;
        if (loaded == Load::Refused) return Outcome::Refused;
    }
    password_ = password;

    window_ = std::make_unique<MainWindow>(entries_, windowSetup_, this);
    window_->showWithFocusInList();
    return Outcome::Opened;
}

bool Session::claimKeyFile(Outcome* end) {
    using Claim = platform::SingleInstance::Claim;
    switch (instance_->claim()) {
    case Claim::Ours: instance_->setRaiseHandler([this] { raiseWindow(); }); return true;
    case Claim::SameProgram: *end = Outcome::AlreadyRunning; return false;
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
    *end = Outcome::Refused;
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

void Session::startReadingAhead() {
    if (!keyFileExisted_ || readAhead_.valid() || reading_) return;
    readAhead_ = std::async(std::launch::async, disk_file::ReadWithoutPassword, keyFilePath_);
}

Session::Load Session::load(const QString& password) {
    if (!keyFileExisted_) return Load::Read;
    if (readAhead_.valid()) reading_ = readAhead_.get();
    if (!reading_ || Look(keyFilePath_) != reading_->before)
        reading_ = disk_file::ReadWithoutPassword(keyFilePath_);
    const keyfile::ReadResult result = keyfile::ForPassword(reading_->result, password);
    const QString where = QDir::toNativeSeparators(keyFilePath_);
    switch (result.outcome) {
    case keyfile::ReadOutcome::Empty: takeReading(); return Load::Read;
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
    takeReading();
    entries_.reset(result.contents.entries);
    windowSetup_.settings = result.contents.settings;
    windowSetup_.placeMainWindow = true;
    return Load::Read;
}

void Session::takeReading() {
    // The file was found unchanged since it was read (load() looked).
    readState_.exists = true;
    readState_.size = reading_->before.size;
    readState_.hash = reading_->hash;
    reading_.reset();
}

bool Session::mayReplaceKeyFile() {
    const disk_file::Facts now = Look(keyFilePath_);
    // Gone, or not a file (which the write refuses to replace): no key file there to lose.
    if (!now.exists() || !now.regular()) return true;
    const QString where = QDir::toNativeSeparators(keyFilePath_);
    if (!readState_.exists) return AskToOverwrite(window_.get(), text::KeyFileAppeared.arg(where));
    const bool same = !readState_.hash.isNull() && now.size == readState_.size &&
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
        // A saving exit ends the run: the window closes next, and no save
        // follows that would need to know what is on disk now.
        if (afterSave_) afterSave_();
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
