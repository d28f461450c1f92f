// What register refuses, and what it says, as plain functions the entry dialog calls.
#pragma once

#include <QString>

namespace register_check {

enum class Problem {
    None,
    ItemNotSet,        // code 1: the item name is empty
    IdNotSet,          // code 2: the ID is empty
    NeitherSet,        // code 3: both are empty
    ListFull,          // adding would go past the list's keyfile::kMaxEntries
    ItemNotStorable,   // the key file cannot hold the item name (CP932, one line)
    IdNotStorable,     // the ID has a character outside "!".."~"
};

// 1 when the item name is empty, plus 2 when the ID is empty. Blanks count as text.
int NotSetCode(const QString& item, const QString& id);

// The first problem of an entry about to be registered. addingToFullList: add
// mode, and the list holds all it can (EntryList::isFull).
Problem Check(const QString& item, const QString& id, bool addingToFullList);

// The message register shows for a problem (empty for None).
QString Message(Problem problem);

}   // namespace register_check
