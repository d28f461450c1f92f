#include "app/session.h"

#include <QDir>
#include <QFileInfo>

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
    case keyfile::Damage::None: break;
    }
    return QString();
}

}  // namespace

Session::Session(const QString& executablePath)
    : instance_(executablePath),
      keyFilePath_(QFileInfo(executablePath).absolutePath() + QStringLiteral("/List.dat")) {}

Session::~Session() = default;

Session::Start Session::start() {
    if (instance_.PreviousInstance()) return Start::AlreadyRunning;
    keyFileExisted_ = QFileInfo(keyFilePath_).isFile();
    windowStart_.placeEntryDialog = keyFileExisted_;
    const QString welcome =
        text::Welcome + (keyFileExisted_ ? text::KeyFileExists : text::NoKeyFileYet);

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
    return Start::Opened;
}

Session::Load Session::load(const QString& password) {
    if (!keyFileExisted_) return Load::Read;
    const keyfile::ReadResult result = keyfile::Read(keyFilePath_, password);
    const QString where = QDir::toNativeSeparators(keyFilePath_);
    switch (result.outcome) {
    case keyfile::ReadOutcome::Empty:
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
    case keyfile::ReadOutcome::Read:
        break;
    }
    entries_.reset(result.contents.entries);
    windowStart_.settings = result.contents.settings;
    windowStart_.placeMainWindow = true;
    return Load::Read;
}

bool Session::save() {
    keyfile::Contents contents;
    contents.password = password_;
    contents.settings = window_->settings();
    contents.entries = entries_.entries();
    const keyfile::SaveResult result = keyfile::Write(keyFilePath_, contents, keyfile::DrawKeys());
    QWidget* parent = window_.get();
    switch (result.problem) {
    case keyfile::SaveProblem::None:
        return true;
    case keyfile::SaveProblem::BadId:
        widgets::MessageBox(parent, text::SaveBadId.arg(contents.entries.value(result.entry).item),
                            widgets::Icon::Exclamation);
        break;
    case keyfile::SaveProblem::BadItem:
        widgets::MessageBox(parent, text::SaveBadItem.arg(contents.entries.value(result.entry).item),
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
