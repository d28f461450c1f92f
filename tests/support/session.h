// A program folder of its own for one test, the start-up run in it, and a main
// window on its own for the suites that need no key file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/session.h"
#include "core/entry_list.h"
#include "keyfile/key_file.h"
#include "support/controls.h"
#include "support/modal.h"
#include "ui/main_window.h"

namespace session {

// A temporary program folder: the program "lives" at folder/vandorel, so its
// key file is folder/List.dat.
struct Folder {
    QTemporaryDir dir;
    QString executable() const { return dir.filePath(QStringLiteral("vandorel")); }
    QString keyFile() const { return dir.filePath(QStringLiteral("List.dat")); }
    QByteArray bytes() const;
    void writeBytes(const QByteArray& bytes) const;
    // Writes a key file with the given password and entries (item, ID pairs).
    void writeKeyFile(const QString& password, const QStringList& itemsAndIds,
                      bool alwaysOnTop = false, keyfile::Keys keys = {7, 30}) const;
};

// Types text into the login dialog's password field and presses Enter.
void TypePasswordAndEnter(QWidget* dialog, const QString& password);
// Answers the next login dialog with password + Enter.
void AnswerLogin(const QString& password);

// The start-up in the folder, logged in with password (the key file, if any,
// must accept it). Null when the start-up ended the program.
std::unique_ptr<Session> LoggedIn(const Folder& folder, const QString& password);

// A main window over an entry list of its own, as a run without a key file
// opens it, but with no start-up and nothing to save to.
struct Window {
    explicit Window(const MainWindow::Setup& start = MainWindow::Setup{});
    EntryList entries;
    std::unique_ptr<MainWindow> window;
    controls::Main controls() const { return controls::Main(window.get()); }
};

// The item names and IDs of a list, in order.
QStringList Items(const EntryList& entries);
QStringList Ids(const EntryList& entries);

// Runs act on the entry dialog the next time it opens, once it is active. The
// act must close the dialog (register, cancel, close box).
void OnEntryDialog(std::function<void(controls::EntryDialog&)> act);
// Adds an entry through the add command: types both fields and registers.
void AddEntry(const controls::Main& main, const QString& item, const QString& id);

}   // namespace session
