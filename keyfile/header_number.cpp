#include "keyfile/header_number.h"

#include <string>

#include "keyfile/digits.h"

namespace keyfile {
namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
using digits::IsDigit;

// A number's significant digits (no leading zeros) and where the decimal point
// falls among them: its value is 0.<digits> * 10^point.
struct Decimal {
    std::string digits;
    long long point = 0;
};

// Reads the digits of s from *i on, with an optional fraction after "."; false
// when there is no digit at all.
bool ReadDigits(QStringView s, qsizetype* i, Decimal* d) {
    bool anyDigit = false;
    for (; *i < s.size() && IsDigit(s[*i]); ++*i) {
        anyDigit = true;
        if (d->digits.empty() && s[*i] == u'0') continue;
        d->digits += char(s[*i].unicode());
        ++d->point;
    }
    if (*i < s.size() && s[*i] == u'.') {
        for (++*i; *i < s.size() && IsDigit(s[*i]); ++*i) {
            anyDigit = true;
            if (d->digits.empty() && s[*i] == u'0') --d->point;
            else d->digits += char(s[*i].unicode());
        }
    }
    return anyDigit;
}

// Reads an exponent ("e" or "E", an optional sign, digits) of s from *i on,
// when there is one, into *exponent; false when it has no digits.
bool ReadExponent(QStringView s, qsizetype* i, long long* exponent) {
    *exponent = 0;
    if (*i == s.size() || (s[*i] != u'e' && s[*i] != u'E')) return true;
    ++*i;
    bool negative = false;
    if (*i < s.size() && (s[*i] == u'+' || s[*i] == u'-')) {
        negative = s[*i] == u'-';
        ++*i;
    }
    // Exact far beyond the most digits a line within the size cap can hold,
    // so that even such a line's point falls where it should.
    const digits::Run run = digits::Read(s, *i, qint64(1) << 50);
    if (run.end == *i) return false;
    *i = run.end;
    *exponent = negative ? -run.value : run.value;
    return true;
}

// The value of d rounded to the nearest integer, an exact half to the even
// one; anything beyond the 16-bit range as 100000.
long Rounded(const Decimal& d) {
    if (d.digits.empty()) return 0;
    if (d.point > 5) return 100000;
    const qsizetype count = qsizetype(d.digits.size());
    const qsizetype whole = d.point > 0 ? qsizetype(d.point) : 0;
    long magnitude = 0;
    for (qsizetype k = 0; k < whole; ++k)
        magnitude = magnitude * 10 + (k < count ? d.digits[k] - '0' : 0);
    // The fraction starts at digit `whole` when point >= 0; a negative point
    // means the fraction is below 0.1 and rounds down.
    if (d.point < 0 || whole >= count) return magnitude;
    const char first = d.digits[whole];
    bool restNonZero = false;
    for (qsizetype k = whole + 1; k < count; ++k)
        if (d.digits[k] != '0') restNonZero = true;
    if (first > '5' || (first == '5' && (restNonZero || magnitude % 2 == 1))) ++magnitude;
    return magnitude;
}

}   // namespace

// Worked out on the digits, so no value is misread through a binary fraction.
NumberKind ParseHeaderNumber(QStringView s, qint16* value) {
    qsizetype i = 0;
    qsizetype end = s.size();
    while (i < end && IsBlank(s[i])) ++i;
    while (end > i && IsBlank(s[end - 1])) --end;
    if (i == end) return NumberKind::Empty;
    s = s.first(end);

    bool negative = false;
    if (s[i] == u'+' || s[i] == u'-') {
        negative = s[i] == u'-';
        ++i;
    }
    Decimal d;
    if (!ReadDigits(s, &i, &d)) return NumberKind::Bad;
    long long exponent = 0;
    if (!ReadExponent(s, &i, &exponent) || i != end) return NumberKind::Bad;
    d.point += exponent;

    const long magnitude = Rounded(d);
    *value = qint16(qBound(-32768L, negative ? -magnitude : magnitude, 32767L));
    return NumberKind::Ok;
}

}   // namespace keyfile
