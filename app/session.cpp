#include "app/session.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <future>

#include "app/messages.h"
#include "core/stored_settings.h"
#include "keyfile/reader.h"
#include "keyfile/writer.h"
#include "platform/windowing/clipboard.h"
#include "resources/texts.h"
#include "ui/login_dialog.h"
#include "widgets/message_box.h"

namespace {

// The item names the main window shows first, of entries read.
QStringList FirstItems(const keyfile::Entries& entries) {
    QStringList items;
    for (qsizetype i = 0; i < std::min<qsizetype>(MainWindow::kFirstRows, entries.size()); ++i)
        items << entries.item(i).toString();
    return items;
}

}   // namespace

Session::Session(const QString& executablePath)
    : store_(QFileInfo(executablePath).absolutePath() + QStringLiteral("/List.dat")),
      instance_(std::in_place, store_.path(), executablePath) {}

Session::~Session() = default;

bool Session::clipboardNeedsTearDown() const {
    return clipboardNeedsTearDown_ ? *clipboardNeedsTearDown_ : platform::ClipboardNeedsTearDown();
}

void Session::releaseInstance() {
    store_.dropWriteAhead();
    store_.finishDroppedWrites();
    instance_.reset();
}

void Session::tell(QWidget* parent, const QString& text) {
    widgets::MessageBox(parent, text, widgets::Icon::Exclamation);
}

Session::Outcome Session::startUp() {
    Outcome end = Outcome::Refused;
    if (!claimKeyFile(&end)) return end;
    // This run alone may save the key file now: what saves cut short left
    // beside it goes.
    store_.removeLeftoverSaves();
    // A named pipe or a device at the key file's place is no missing key file
    // (a save would replace it): refuse it before anything else. A folder there
    // counts as no key file; saving then fails with the reason.
    const keyfile::FileKind kind = store_.kind();
    if (keyfile::IsSpecial(kind)) {
        tell(nullptr, messages::ForNotRegular(kind, store_.path()));
        return Outcome::Refused;
    }
    const bool keyFileExists = kind == keyfile::FileKind::Regular ||
                               kind == keyfile::FileKind::Unknown;
    windowSetup_.placeEntryDialog = keyFileExists;
    if (!logIn(keyFileExists, &end)) return end;

    window_ = std::make_unique<MainWindow>(entries_, windowSetup_);
    followWindow();
    window_->showWithFocusInList();
    return Outcome::Opened;
}

bool Session::claimKeyFile(Outcome* end) {
    using Claim = platform::SingleInstance::Claim;
    const Claim claim = instance_->claim();
    switch (claim) {
    case Claim::Ours: instance_->setRaiseHandler([this] { raiseWindow(); }); return true;
    case Claim::SameProgram: *end = Outcome::AlreadyRunning; return false;
    case Claim::OtherProgram:
    case Claim::LockNotAFile:
    case Claim::LockFailed: break;
    }
    tell(nullptr,
         messages::ForClaim(claim, store_.path(), instance_->lockPath(), instance_->failure()));
    *end = Outcome::Refused;
    return false;
}

bool Session::logIn(bool keyFileExists, Outcome* end) {
    const QString welcome = text::Welcome +
                            (keyFileExists ? text::KeyFileExists : text::NoKeyFileYet);
    // Until the password matches or the user gives up. The close box keeps the
    // password of the attempt before, which is then checked again.
    QString password;
    for (;;) {
        // The file is read while the user types the password (once the login
        // window is up, so as not to hold it back): after Enter, only the
        // password is checked, and the file read again if it changed meanwhile.
        // What the main window needs to draw the rows read is made ready then too.
        const LoginDialog::Answer answer = LoginDialog::askPassword(welcome, [this, keyFileExists] {
            if (keyFileExists)
                store_.readAhead(
                    [this] { MainWindow::prepare(FirstItems(store_.entriesReadAhead())); });
        });
        if (answer.how == LoginDialog::Closed::Ok) password = answer.password;
        if (answer.how == LoginDialog::Closed::Cancel || password.isEmpty()) {
            *end = Outcome::Cancelled;
            return false;
        }
        if (!keyFileExists) break;
        const keyfile::ReadResult read = store_.read(password);
        if (read.outcome == keyfile::ReadOutcome::Read) {
            // The file may have been cut off: said before the user works on what was read.
            if (read.unendedLastLine)
                tell(nullptr, messages::ForUnendedLastLine(read, store_.path()));
            entries_.reset(read.contents.entries);
            storedSettings_ = read.contents.settings;
            windowSetup_.settings = stored_settings::FromKeyFile(storedSettings_);
            windowSetup_.placeMainWindow = true;
            break;
        }
        if (read.outcome == keyfile::ReadOutcome::Empty) break;
        tell(nullptr, messages::ForRead(read, store_.path()));
        if (read.outcome != keyfile::ReadOutcome::WrongPassword) {
            *end = Outcome::Refused;
            return false;
        }
    }
    password_ = password;
    return true;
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

bool Session::mayReplaceKeyFile() {
    const Storage::Change change = store_.changeSinceRead();
    if (change == Storage::Change::None) return true;
    return widgets::Ask(window_.get(), messages::ForChange(change, store_.path()),
                        {text::OverwriteKeyFile, "overwriteButton"},
                        {text::KeepKeyFile, "keepButton"});
}

keyfile::Contents Session::contentsToSave() const {
    keyfile::Contents contents;
    contents.password = password_;
    contents.settings = stored_settings::ToKeyFile(window_->settings(), storedSettings_);
    contents.entries = entries_.entries();
    return contents;
}

void Session::followWindow() {
    MainWindow* window = window_.get();
    // Held down, the click that would save may come a moment later: the file
    // is written meanwhile, so that the click has only to put it in place.
    QObject::connect(window, &MainWindow::exitButtonPressed, window,
                     [this] { store_.writeAhead(contentsToSave()); });
    QObject::connect(window, &MainWindow::exitButtonLetGo, window,
                     [this] { store_.dropWriteAhead(); });
    QObject::connect(window, &MainWindow::saveAndExitAsked, window, [this] { saveAndExit(); });
    QObject::connect(window, &MainWindow::passwordChanged, window,
                     [this](const QString& password) { setPassword(password); });
}

void Session::saveAndExit() {
    if (save()) window_->close();
}

bool Session::save() {
    if (!mayReplaceKeyFile()) {
        store_.dropWriteAhead();
        return false;   // the window stays, with the run's list
    }
    const keyfile::Contents contents = contentsToSave();
    // The window leaves the screen while the file is written (or the one
    // written ahead put in place), not before: the user waits for the one or
    // the other, whichever takes longer.
    std::future<keyfile::SaveResult> writing = std::async(std::launch::async, [this, contents] {
        return store_.write(contents);
    });
    window_->leaveScreen();
    // Asked meanwhile: the window system's answer takes a while.
    clipboardNeedsTearDown_ = platform::ClipboardNeedsTearDown();
    const keyfile::SaveResult result = writing.get();
    if (result.ok()) return true;
    clipboardNeedsTearDown_.reset();   // the run goes on
    window_->comeBack();
    tell(window_.get(), messages::ForSave(result, contents, store_.path()));
    return false;
}

void Session::setPassword(const QString& password) { password_ = password; }
