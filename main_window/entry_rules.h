// Rules the editing commands apply, as plain functions.
#pragma once

namespace entry_rules {

// The index to select after deleting entry `deleted` of a list that held
// `countBefore` entries: the entry that took its place, the new last one when the
// last was deleted, or -1 when the list is now empty (the ID display is cleared).
inline int ReselectAfterDelete(int deleted, int countBefore) {
    if (countBefore <= 1) return -1;
    if (deleted == countBefore - 1) return deleted - 1;
    return deleted;
}

// Whether the selected entry can move up / down in a list of `count` entries.
inline bool CanMoveUp(int selected, int count) { return selected > 0 && count >= 2; }
inline bool CanMoveDown(int selected, int count) {
    return selected != -1 && selected < count - 1 && count >= 2;
}

}  // namespace entry_rules
