/*
 * Fills a temporary program folder with key file fixtures, reads the files back and logs a session
 * in. LoggedIn queues the password before startUp, since a login dialog blocks inside that call; a
 * key file the test needs must be written earlier still.
 */
#include "support/session.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace session {

QByteArray Folder::bytes() const {
    QFile f(keyFile());
    // A key file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

QStringList Folder::saves() const {
    return QDir(dir.path()).entryList({QStringLiteral("List.dat.saving-*")}, QDir::Files);
}

void Folder::writeBytes(const QByteArray& bytes) const {
    QFile f(keyFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write fixture");
    f.write(bytes);
}

void Folder::writeKeyFile(const QString& password, const QStringList& itemsAndIds, bool alwaysOnTop,
                          keyfile::Keys keys) const {
    keyfile::Contents c;
    c.password = password;
    c.settings.mainLeft = 1500;
    c.settings.mainTop = 1200;
    c.settings.entryLeft = 3000;
    c.settings.entryTop = 2400;
    c.settings.alwaysOnTop = alwaysOnTop;
    // Items and IDs alternate, and a last item without an ID is dropped: five strings make two
    // entries.
    for (int i = 0; i + 1 < itemsAndIds.size(); i += 2)
        c.entries.append(Entry{itemsAndIds[i], itemsAndIds[i + 1]});
    if (!keyfile::Write(keyFile(), c, keys).ok()) qFatal("cannot write key file fixture");
}

void TypePasswordAndEnter(QWidget* dialog, const QString& password) {
    auto* field = controls::Find<QLineEdit>(dialog, "passwordEdit");
    QTest::keyClicks(field, password);
    QTest::keyClick(field, Qt::Key_Return);
}

void AnswerLogin(const QString& password) {
    modal::OnNext([password](QWidget* w) { TypePasswordAndEnter(w, password); });
}

std::unique_ptr<Session> LoggedIn(const Folder& folder, const QString& password) {
    auto session = std::make_unique<Session>(folder.executable());
    AnswerLogin(password);
    // Any other outcome destroys the session here. If no modal window took the answer, it stays
    // queued until modal::DiscardPending drops it.
    if (session->startUp() != Session::Outcome::Opened) return nullptr;
    return session;
}

}   // namespace session
