// What the login dialog refuses as a password, as a plain function.
#pragma once

#include <QString>

namespace password_check {

enum class Problem {
    None,
    Empty,         // nothing typed
    NotStorable,   // a character outside "!".."~", which the key file cannot keep
};

Problem Check(const QString& typed);

}   // namespace password_check
