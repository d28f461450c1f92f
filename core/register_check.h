// What register refuses, as a plain function the entry dialog calls.
#pragma once

#include <QString>

namespace register_check {

enum class Problem {
    None,
    ItemNotSet,        // code 1: the item name is empty
    IdNotSet,          // code 2: the ID is empty
    NeitherSet,        // code 3: both are empty
    ListFull,          // adding would go past the list's 32767 entries
    ItemNotStorable,   // the key file cannot hold the item name (CP932, one line)
    IdNotStorable,     // the ID has a character outside "!".."~"
};

// 1 when the item name is empty, plus 2 when the ID is empty. Blanks count as text.
int NotSetCode(const QString& item, const QString& id);

// The first problem of an entry about to be registered. adding: add mode;
// count: the entries the list holds now.
Problem Check(const QString& item, const QString& id, bool adding, int count);

}   // namespace register_check
