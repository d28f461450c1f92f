// A run of decimal digits read as a number: the key file's header values (their
// exponent) and the generator's length field both read one.
#pragma once

#include <QStringView>
#include <QtGlobal>

namespace keyfile::digits {

inline bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

struct Run {
    qsizetype end = 0;   // where the run stops (from, when there is no digit)
    qint64 value = 0;    // its value, or ceiling when the value is larger
};

// The run of "0".."9" in text from `from` on; its value stops growing at
// ceiling (ceiling <= 10^17, so nothing overflows), however long the run.
inline Run Read(QStringView text, qsizetype from, qint64 ceiling) {
    Run run;
    run.end = from;
    for (; run.end < text.size() && IsDigit(text[run.end]); ++run.end)
        run.value = qMin(ceiling, run.value * 10 + (text[run.end].unicode() - u'0'));
    return run;
}

}   // namespace keyfile::digits
