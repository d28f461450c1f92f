// The ID generator and the rules of its length field, as plain functions the
// entry dialog calls.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace id_generator {

// The character classes the option boxes select.
struct Classes {
    bool upper = false;     // "A".."Z"
    bool lower = false;     // "a".."z"
    bool digits = false;    // "0".."9"
    bool symbols = false;   // "!".."/", ":".."@", "[".."`"
};

inline constexpr int kFirstCode = 33;   // "!", the lowest code a drawn code starts from
inline constexpr int kRows = 10;        // candidates per generation
inline constexpr int kMaxLength = 99;   // the most the length field's two digits and its spin hold

// The number of characters the selected classes hold together, 0 to 90.
int Total(Classes classes);

// Maps a drawn code (kFirstCode .. kFirstCode - 1 + Total) onto the character code
// it stands for, skipping the codes of every unselected class in ascending order.
// The map is one-to-one and keeps the order.
int CharacterCode(int drawn, Classes classes);

// A source of uniform draws: returns a value r with 0 <= r < bound (bound > 0).
using Draw = std::function<int(int bound)>;

// The bytes that stand for a draw below bound: those below the largest
// multiple of bound within 256.
inline int AcceptedBytes(int bound) { return 256 / bound * bound; }

// The draw a random byte stands for: byte mod bound, or nothing when the byte
// lies in the top 256 mod bound values, which would make the low draws more
// likely. Every draw below bound then has exactly 256 / bound bytes. 1 <= bound <= 256.
inline std::optional<int> DrawFromByte(unsigned char byte, int bound, int accepted) {
    if (byte >= accepted) return std::nullopt;
    return byte % bound;
}
inline std::optional<int> DrawFromByte(unsigned char byte, int bound) {
    return DrawFromByte(byte, bound, AcceptedBytes(bound));
}

// Uniform draws from the system's cryptographic generator, a byte each (those
// that would bias are passed over). The bytes for about `expected` draws come in
// one call to the system; a run of passed-over bytes that uses them up asks for
// more. What is left is wiped at the end.
class SystemDraws {
public:
    // expected: how many draws are coming; bound: the bound they will have.
    SystemDraws(int expected, int bound);
    ~SystemDraws();
    SystemDraws(const SystemDraws&) = delete;
    SystemDraws& operator=(const SystemDraws&) = delete;

    // 1 <= bound <= 256.
    int operator()(int bound) {
        if (bound != bound_) {
            bound_ = bound;
            accepted_ = AcceptedBytes(bound);
        }
        for (;;) {
            if (next_ == bytes_.size()) refill();
            const auto byte = static_cast<unsigned char>(bytes_.constData()[next_++]);
            if (const std::optional<int> draw = DrawFromByte(byte, bound, accepted_)) return *draw;
        }
    }

private:
    void refill();

    QByteArray bytes_;
    qsizetype next_ = 0;
    int bound_ = 0;   // the bound of the draw before, and its accepted bytes
    int accepted_ = 0;
};

// One candidate: length characters of the selected classes, each drawn with draw.
// Empty when length <= 0 or no class is selected.
QString Candidate(int length, Classes classes, const Draw& draw);

// The kRows candidates of one click of the generate button, drawn from the
// system's generator in one call; none when length <= 0 or no class is selected.
QStringList Candidates(int length, Classes classes);

// The number the length field holds: its text read as a decimal number, at most
// kMaxLength (a longer number can only be pasted in; the spin control reads it
// as its top too). Nothing for a text that is empty or is not a plain run of
// decimal digits.
std::optional<qint16> ParseLength(const QString& text);

// The length a run starts with, and remembers for a field that holds no number.
inline constexpr int kFirstLength = 8;

// The length to remember at close: the field's number, or kFirstLength when it
// holds none.
qint16 RememberedLength(const QString& text);

// Whether a typed character reaches the length field: a digit or the backspace.
inline bool ReachesLengthField(QChar typed) {
    return typed == u'\b' || (typed >= u'0' && typed <= u'9');
}

// The length field's text and caret after the cut-back that keeps it to two
// characters, or nothing when the text is left alone (any length but three).
struct Cut {
    QString text;
    int caret = 0;
};
std::optional<Cut> CutBack(const QString& text, int caret);

}   // namespace id_generator
