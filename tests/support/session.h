// A program folder of its own for one test and the start-up run in it, for
// the suites of the application layer (the window suites use main_window_alone.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/session.h"
#include "keyfile/layout.h"
#include "support/main_window_alone.h"

namespace session {

// A temporary program folder: the program "lives" at folder/vandorel, so its
// key file is folder/List.dat.
struct Folder {
    QTemporaryDir dir;
    QString executable() const { return dir.filePath(QStringLiteral("vandorel")); }
    QString keyFile() const { return dir.filePath(QStringLiteral("List.dat")); }
    QByteArray bytes() const;
    // The new files of saves beside the key file (List.dat.saving-*).
    QStringList saves() const;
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

}   // namespace session
