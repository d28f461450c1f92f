// One run of the program: one program per key file, the login loop, the key file
// read into the entry list, the main window, and the key file written at a saving
// exit (never silently over a key file someone else wrote meanwhile).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "app/disk_file.h"
#include "core/entry_list.h"
#include "platform/single_instance.h"
#include "ui/main_window.h"

class Session : public MainWindow::Owner {
public:
    // executablePath: the program itself; the key file lives beside it.
    explicit Session(const QString& executablePath);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    enum class Outcome {
        Opened,           // the password matched; the main window is shown
        AlreadyRunning,   // this program runs on the key file already and came to the front: end
                          // silently
        Cancelled,        // the user left the login dialog: end, nothing written
        Refused,          // the key file is damaged, unreadable or in use by another program
                          // (the user was told): end untouched
    };
    // Runs the start-up. Only after Opened is there a main window.
    Outcome start();

    // Gives up the claim to be the one running copy, before the program ends
    // without tearing the run down.
    void releaseInstance();

    // Called once a saving exit has written the key file, before the window
    // closes; it may end the program there and not return.
    void setAfterSave(std::function<void()> then) { afterSave_ = std::move(then); }

    MainWindow* mainWindow() const { return window_.get(); }
    const EntryList& entries() const { return entries_; }
    const QString& keyFilePath() const { return keyFilePath_; }

    // MainWindow::Owner
    bool save() override;
    void setPassword(const QString& password) override;

private:
    // What the key file on disk held when the run read it (or that there was
    // none), so that a save can tell whether someone else has written it since.
    struct DiskState {
        bool exists = false;
        qint64 size = 0;
        QByteArray hash;   // BLAKE2b-256 of the bytes; null when they could not be read
    };

    enum class Load { Read, WrongPassword, Refused };
    // Starts reading the key file in a thread of its own, if there is one to read.
    void startReadingAhead();
    // Reads the key file for a typed password (nothing to read when none existed).
    Load load(const QString& password);
    // Claims the key file for this run; false when the start ends here (*end says how).
    bool claimKeyFile(Outcome* end);
    // Whether the key file on disk may be replaced: true when it is as the run read
    // it, or the user chose to replace what someone else wrote.
    bool mayReplaceKeyFile();
    // Brings the window the user works in to the front (a later start asked).
    void raiseWindow();
    // Keeps what the read the run goes on with found on disk, and lets it go.
    void takeReading();

    QString keyFilePath_;
    std::optional<platform::SingleInstance> instance_;   // given up just before the program ends
    bool keyFileExisted_ = false;
    // The key file read while the login dialog waits, then the read the login
    // goes on with (kept for another try after a wrong password).
    std::future<disk_file::Reading> readAhead_;
    std::optional<disk_file::Reading> reading_;
    DiskState readState_;
    QString password_;
    EntryList entries_;
    MainWindow::Setup windowSetup_;
    std::unique_ptr<MainWindow> window_;
    std::function<void()> afterSave_;
};
