// One run of the program, as its flow: one program per key file, the login
// loop over the key file, the main window over the entries read, and the key
// file written at a saving exit (never silently over a key file someone else
// wrote meanwhile). The key file on disk is the store's; the texts the user
// reads are the messages'.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/storage.h"
#include "core/entry_list.h"
#include "platform/os/single_instance.h"
#include "ui/main_window.h"

class Session {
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
    Outcome startUp();

    // Lets go of what the run holds on disk (a file written ahead for a save
    // that did not come, the claim to be the one running copy), before the
    // program ends without tearing the run down.
    void releaseInstance();

    // Whether the end must take the toolkit's full tear-down so that a
    // clipboard keeper gets the program's text (platform::ClipboardNeedsTearDown).
    // A saving exit asks it while its file is written, when the user waits
    // anyway; any other end asks it now.
    bool clipboardNeedsTearDown() const;

    MainWindow* mainWindow() const { return window_.get(); }
    const EntryList& entries() const { return entries_; }

    // The login password from now on (the main window's password change); it
    // reaches the key file at the next save.
    void setPassword(const QString& password);

private:
    // Answers what the user does in the main window: 終了 held down, let go,
    // clicked (or the menu's saving exit), a new password.
    void followWindow();
    // The saving exit: the key file written, then the window closed; or, when
    // it could not be saved (the user told why, or chose to keep the file on
    // disk), the window kept open with the run's list.
    void saveAndExit();
    // Writes the key file from the run's entries and the window's settings;
    // false when it could not.
    bool save();
    // Claims the key file for this run; false when the start ends here (*end says how).
    bool claimKeyFile(Outcome* end);
    // Asks for the password until it opens the key file; false when the start
    // ends here (*end says how).
    bool logIn(bool keyFileExists, Outcome* end);
    // Whether the key file on disk may be replaced: true when it is as the run read
    // it, or the user chose to replace what someone else wrote.
    bool mayReplaceKeyFile();
    // What a save now writes.
    keyfile::Contents contentsToSave() const;
    // Brings the window the user works in to the front (a later start asked).
    void raiseWindow();
    // Tells the user text in a message box over parent (none before the main window).
    static void tell(QWidget* parent, const QString& text);

    Storage store_;
    std::optional<platform::SingleInstance> instance_;   // given up just before the program ends
    QString password_;
    EntryList entries_;
    keyfile::Settings storedSettings_;   // as the key file held them (zeros without one)
    MainWindow::Setup windowSetup_;
    std::unique_ptr<MainWindow> window_;
    std::optional<bool> clipboardNeedsTearDown_;   // asked during a saving exit
};
