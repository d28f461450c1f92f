// A program folder of its own for one test, and the login of a Form1 in it.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "keyfile/key_file.h"
#include "main_window/form1.h"
#include "support/modal.h"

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
                      qint16 n = 0, keyfile::Keys keys = {7, 30}) const;
};

// Types text into the dialog's password field and presses Enter.
void TypePasswordAndEnter(QWidget* dialog, const QString& password);
// Answers the next login dialog with password + Enter.
void AnswerLogin(const QString& password);

// A Form1 in the folder, logged in with password (the key file, if any, must
// accept it). Returns null when the start-up ended the program.
std::unique_ptr<Form1> LoggedIn(const Folder& folder, const QString& password);

// The item names of the main list.
QStringList Items(const Form1& form1);
// The IDs of the main list's entries.
QStringList Ids(const Form1& form1);

}  // namespace session
