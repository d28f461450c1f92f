// One run of the program: one copy per user, the login loop, the key file read
// into the entry list, the main window, and the key file written at a saving exit.
#pragma once

#include <QString>
#include <memory>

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

    enum class Start {
        Opened,           // the password matched; the main window is shown
        AlreadyRunning,   // another copy runs: end silently
        Cancelled,        // the user left the login dialog: end, nothing written
        Refused,          // the key file is damaged or unreadable (the user was told): end untouched
    };
    // Runs the start-up. Only after Opened is there a main window.
    Start start();

    MainWindow* mainWindow() const { return window_.get(); }
    const EntryList& entries() const { return entries_; }
    const QString& keyFilePath() const { return keyFilePath_; }

    // MainWindow::Owner
    bool save() override;
    void setPassword(const QString& password) override;

private:
    enum class Load { Read, WrongPassword, Refused };
    // Reads the key file for a typed password (nothing to read when none existed).
    Load load(const QString& password);

    platform::SingleInstance instance_;
    QString keyFilePath_;
    bool keyFileExisted_ = false;
    QString password_;
    EntryList entries_;
    MainWindow::Start windowStart_;
    std::unique_ptr<MainWindow> window_;
};
