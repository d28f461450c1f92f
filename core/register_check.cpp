/*
 * Finds the first reason to refuse an entry and words it for the user. Check looks for missing
 * fields, then a full list, then text the key file cannot hold; Message turns its result into the
 * text to show.
 */
#include "core/register_check.h"

#include "keyfile/layout.h"
#include "resources/texts.h"

namespace register_check {

int NotSetCode(const QString& item, const QString& id) {
    // The weights never overlap: a filled item name with an empty ID gives 0 + 2 = 2, and both
    // empty give 3.
    return (item.isEmpty() ? 1 : 0) + (id.isEmpty() ? 2 : 0);
}

Problem Check(const QString& item, const QString& id, bool addingToFullList) {
    switch (NotSetCode(item, id)) {
    case 1: return Problem::ItemNotSet;
    case 2: return Problem::IdNotSet;
    case 3: return Problem::NeitherSet;
    default: break;
    }
    // Comes after the switch, so a missing field is reported even when the list is full.
    if (addingToFullList) return Problem::ListFull;
    // An item name is one line of text: no line break of any kind, and nothing
    // the key file cannot hold.
    if (item.contains(u'\r') || item.contains(u'\n') || !keyfile::IsWritableItemName(item))
        return Problem::ItemNotStorable;
    if (!keyfile::IsStorableSecret(id)) return Problem::IdNotStorable;
    return Problem::None;
}

QString Message(Problem problem) {
    switch (problem) {
    case Problem::None: break;
    case Problem::ItemNotSet: return text::ItemNotSetFirst + text::NotSetEnding;
    case Problem::IdNotSet: return text::IdNotSetFirst + text::NotSetEnding;
    case Problem::NeitherSet: return text::NeitherSetFirst + text::NotSetEnding;
    case Problem::ListFull: return text::ListFull.arg(keyfile::kMaxEntries);
    case Problem::ItemNotStorable: return text::BadItemName;
    case Problem::IdNotStorable: return text::BadIdChars;
    }
    return QString();
}

}   // namespace register_check
