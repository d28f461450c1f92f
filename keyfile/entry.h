// One entry of the list: what the account is for, and its ID.
#pragma once

#include <QList>
#include <QString>

struct Entry {
    QString item;   // the item name, one line of text
    QString id;     // the ID in plain text

    bool operator==(const Entry&) const = default;
};
