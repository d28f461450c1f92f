#include "support/session.h"

#include <QFile>
#include <QListWidget>

namespace session {

QByteArray Folder::bytes() const {
    QFile f(keyFile());
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

void Folder::writeBytes(const QByteArray& bytes) const {
    QFile f(keyFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write fixture");
    f.write(bytes);
}

void Folder::writeKeyFile(const QString& password, const QStringList& itemsAndIds, qint16 n,
                          keyfile::Keys keys) const {
    keyfile::Contents c;
    c.password = password;
    c.mainLeft = 1500;
    c.mainTop = 1200;
    c.x = 3000;
    c.y = 2400;
    c.n = n;
    for (int i = 0; i + 1 < itemsAndIds.size(); i += 2) {
        c.items.append(itemsAndIds[i]);
        c.ids.append(itemsAndIds[i + 1]);
    }
    if (!keyfile::Write(keyFile(), c, keys).ok()) qFatal("cannot write key file fixture");
}

void TypePasswordAndEnter(QWidget* dialog, const QString& password) {
    auto* field = dialog->findChild<QLineEdit*>();
    QTest::keyClicks(field, password);
    QTest::keyClick(field, Qt::Key_Return);
}

void AnswerLogin(const QString& password) {
    modal::OnNext([password](QWidget* w) { TypePasswordAndEnter(w, password); });
}

std::unique_ptr<Form1> LoggedIn(const Folder& folder, const QString& password) {
    auto form1 = std::make_unique<Form1>(folder.executable());
    AnswerLogin(password);
    if (!form1->Form_Load()) return nullptr;
    return form1;
}

QStringList Items(const Form1& form1) {
    QStringList out;
    for (int i = 0; i < form1.List1->count(); ++i) out.append(form1.List1->item(i)->text());
    return out;
}

QStringList Ids(const Form1& form1) {
    QStringList out;
    for (int i = 0; i < form1.List1->count(); ++i) out.append(form1.IDAt(i));
    return out;
}

}  // namespace session
