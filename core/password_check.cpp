/*
 * Sorts a typed password into empty, not storable or acceptable, testing for emptiness first.
 */
#include "core/password_check.h"

#include "keyfile/layout.h"

namespace password_check {

Problem Check(const QString& typed) {
    if (typed.isEmpty()) return Problem::Empty;
    return keyfile::IsStorableSecret(typed) ? Problem::None : Problem::NotStorable;
}

}   // namespace password_check
