/*
 * Checks the CP932 decoder and encoder of keyfile::cp932 in two ways. Tables of chosen bytes and
 * texts pin down known codes, lengths around the decoder's change of path, input that must be
 * refused, and what a string holds after a refusal. Outside Windows, a last test compares one- and
 * two-byte sequences and the characters of the BMP with the system's iconv, corrected by a short
 * list of single bytes that Windows adds. Both rest on one rule: a character may be written only
 * if its bytes read back as the same character.
 */
#include <QtTest>
#include <algorithm>

#ifndef _WIN32
#include <iconv.h>
#endif

#include "keyfile/cp932.h"
#include "support/test_main.h"

class TestCp932 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data before the test of the same name, then runs that test
    // once for each row it added.
    void decodesTheVendorTable_data();
    void decodesTheVendorTable();
    void refusesInvalidBytes_data();
    void refusesInvalidBytes();
    void encodesWhatReadsBack_data();
    void encodesWhatReadsBack();
    void refusesWhatCannotComeBack_data();
    void refusesWhatCannotComeBack();
#ifndef _WIN32
    void matchesTheSystemConverter();
#endif
};

void TestCp932::decodesTheVendorTable_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The codes where the vendor's table and plain Shift_JIS part ways come first.
    QTest::newRow("8160 wave dash") << QByteArray("\x81\x60") << QString("～");
    QTest::newRow("817C minus") << QByteArray("\x81\x7c") << QString("－");
    QTest::newRow("8161 parallel") << QByteArray("\x81\x61") << QString("∥");
    QTest::newRow("815F backslash") << QByteArray("\x81\x5f") << QString("＼");
    QTest::newRow("8191 cent") << QByteArray("\x81\x91") << QString("￠");
    QTest::newRow("81CA not") << QByteArray("\x81\xca") << QString("￢");
    // Plain JIS X 0201 has a yen sign and an overline at these two codes.
    QTest::newRow("5C 7E stay ASCII") << QByteArray("\\~") << QString("\\~");
    QTest::newRow("row 13 special") << QByteArray("\x87\x40") << QString("①");
    QTest::newRow("extension, rows ED-EE") << QByteArray("\xed\x40") << QString("纊");
    QTest::newRow("extension, rows FA-FC") << QByteArray("\xfa\x5c") << QString("纊");
    QTest::newRow("half-width kana") << QByteArray("\xb1\xdf") << QString("ｱﾟ");
    // Single bytes Windows reads beyond the usual table.
    QTest::newRow("80") << QByteArray("a\x80") << QStringLiteral("a\u0080");
    QTest::newRow("A0") << QByteArray("\xa0") << QStringLiteral("\uF8F0");
    QTest::newRow("FD FE FF") << QByteArray("\xfd\xfe\xff") << QStringLiteral("\uF8F1\uF8F2\uF8F3");
    QTest::newRow("80 as a trail byte") << QByteArray("\x81\x80") << QString("÷");
    QTest::newRow("mixed") << QByteArray("ID:\x8b\xe2\x8d\x73 1") << QString("ID:銀行 1");
    QTest::newRow("empty") << QByteArray() << QString();
    // Texts up to 512 bytes and longer ones are decoded along different paths.
    for (int repeat : {254, 255, 256, 257, 400}) {
        // 254 repeats make 2 + 508 + 1 = 511 bytes and 255 make 513, one on either side of the
        // 512-byte limit.
        QTest::addRow("ASCII then %d double-byte characters", repeat)
            << QByteArray("ab") + QByteArray("\x8b\xe2").repeated(repeat) + "c"
            << QString("ab") + QString("銀").repeated(repeat) + "c";
        // Here 256 pairs are exactly 512 bytes, the longest text on the short path, and 257 pairs
        // are 514.
        QTest::addRow("%d mixed pairs", repeat)
            << QByteArray("x\xb1").repeated(repeat) << QString("xｱ").repeated(repeat);
    }
}

void TestCp932::decodesTheVendorTable() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QString out;
    QVERIFY(keyfile::cp932::Decode(bytes, &out));
    QCOMPARE(out, text);
    // Appended after what a string holds, with and without room reserved.
    for (const bool reserved : {false, true}) {
        QString appended = QStringLiteral("前\U00020BB7");
        // One UTF-16 unit per byte is enough room: in CP932 one or two bytes make one character of
        // the BMP.
        if (reserved) appended.reserve(appended.size() + bytes.size());
        QVERIFY(keyfile::cp932::DecodeAppend(bytes, &appended));
        QCOMPARE(appended, QStringLiteral("前\U00020BB7") + text);
    }
}

void TestCp932::refusesInvalidBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lead byte at the end") << QByteArray("abc\x81");
    QTest::newRow("blank as trail byte") << QByteArray("\x81 ");
    QTest::newRow("unassigned row") << QByteArray("\x85\x40");
    QTest::newRow("unassigned code") << QByteArray("\x81\xad");
    // FD is a character when it stands alone, so this row fails only if the decoder also takes it
    // after a lead byte.
    QTest::newRow("FD as a trail byte") << QByteArray("\x81\xfd");
    // At 1201 bytes this takes the path for long texts, and the fault shows only after 600 good
    // characters.
    QTest::newRow("lead byte at the end of a long text")
        << QByteArray("\x8b\xe2").repeated(600) + "\x81";
}

void TestCp932::refusesInvalidBytes() {
    QFETCH(QByteArray, bytes);
    QString out = "untouched";
    QVERIFY(!keyfile::cp932::Decode(bytes, &out));
    // Appending leaves the string as it was.
    QVERIFY(!keyfile::cp932::DecodeAppend(bytes, &out));
    // One comparison covers both calls: a failed Decode must not clear or overwrite the string
    // either.
    QCOMPARE(out, QStringLiteral("untouched"));
    // Starting from nothing shows up text left behind by a partial decode, such as the "abc"
    // before a lone 81.
    QString empty;
    QVERIFY(!keyfile::cp932::DecodeAppend(bytes, &empty));
    QVERIFY(empty.isEmpty());
}

void TestCp932::encodesWhatReadsBack_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("wave dash") << QString("メール～")
                               << QByteArray("\x83\x81\x81\x5b\x83\x8b\x81\x60");
    // The literal is in two parts because B is a hex digit: "\x7cB" would be read as a single
    // escape.
    QTest::newRow("full-width minus") << QString("A－B")
                                      << QByteArray(
                                             "A\x81\x7c"
                                             "B");
    QTest::newRow("ASCII with blanks") << QString(" a~\\ ") << QByteArray(" a~\\ ");
    QTest::newRow("half-width kana") << QString("ｱｲｳ") << QByteArray("\xb1\xb2\xb3");
    QTest::newRow("Windows' single bytes")
        << QStringLiteral("\u0080\uF8F0\uF8F1\uF8F2\uF8F3") << QByteArray("\x80\xa0\xfd\xfe\xff");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestCp932::encodesWhatReadsBack() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QByteArray out;
    QVERIFY(keyfile::cp932::EncodeForTesting(text, &out));
    QCOMPARE(out, bytes);
}

void TestCp932::refusesWhatCannotComeBack_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("accented letter") << QString("café");
    // Byte 80 reads as U+0080 here, not as the euro sign.
    QTest::newRow("euro") << QString("€");
    QTest::newRow("emoji") << QString("a😀");
    QTest::newRow("lone surrogate") << QString(QChar(0xd800));
    // Characters the table maps one way only: they would read back as another.
    QTest::newRow("yen sign") << QString("¥100");
    // 81 60 reads as U+FF5E, so U+301C written with that code would come back as a different
    // character.
    QTest::newRow("wave dash U+301C") << QString("〜");
    QTest::newRow("minus sign U+2212") << QString("−");
    QTest::newRow("double vertical line") << QString("‖");
    QTest::newRow("not sign") << QString("¬");
    QTest::newRow("cent sign") << QString("¢");
}

void TestCp932::refusesWhatCannotComeBack() {
    QFETCH(QString, text);
    QByteArray out;
    QVERIFY(!keyfile::cp932::EncodeForTesting(text, &out));
}

#ifndef _WIN32
namespace {

// The system's converter, one whole conversion at a time.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        // A failed iconv_open returns -1, which is no descriptor to close.
        if (ok()) iconv_close(cd_);
    }
    bool ok() const { return cd_ != iconv_t(-1); }
    // False on invalid or incomplete input.
    bool Convert(QByteArrayView in, QByteArray* out) {
        // Puts the converter back in its initial state, so that a call that failed earlier cannot
        // affect this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        QByteArray buffer(16, '\0');
        char* src = const_cast<char*>(in.data());
        size_t left = size_t(in.size());
        char* dst = buffer.data();
        size_t room = size_t(buffer.size());
        // A result of -1 leaves *out as it was. Any other result passes, also a count of
        // characters converted irreversibly, so a caller that needs an exact match has to convert
        // back and compare.
        if (iconv(cd_, &src, &left, &dst, &room) == size_t(-1)) return false;
        // room is what iconv left unused: after one UTF-16 unit it is 14, and 16 - 14 keeps 2
        // bytes.
        buffer.truncate(buffer.size() - qsizetype(room));
        *out = buffer;
        return true;
    }

private:
    // Owned by this object and closed by its destructor, so converters are handed on by reference,
    // not copied.
    iconv_t cd_;
};

// The unit's bytes as they lie in memory, which on a little-endian machine is the UTF-16LE that
// the converters are opened with.
QByteArray Utf16(char16_t c) { return QByteArray(reinterpret_cast<const char*>(&c), 2); }

// The single bytes Windows' code page 932 reads, and writes back, beyond the
// system's table.
struct Single {
    unsigned char byte;
    char16_t character;
};
// Used in both directions: WindowsDecode looks up the byte, the comparison of written characters
// looks up the character.
constexpr Single kWindowsSingles[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// CP932 as Windows reads it: the system's converter a character at a time,
// with those bytes where a character starts. False when the bytes are not CP932.
bool WindowsDecode(Iconv& decode, QByteArrayView bytes, QByteArray* out) {
    out->clear();
    QByteArray piece;
    for (qsizetype i = 0; i < bytes.size();) {
        // Where char is signed, 0x80 would be -128 without the cast and match no entry of the
        // table.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const auto single = std::find_if(std::begin(kWindowsSingles), std::end(kWindowsSingles),
                                         [byte](const Single& s) { return s.byte == byte; });
        if (single != std::end(kWindowsSingles)) {
            *out += Utf16(single->character);
            i += 1;
        } else if (decode.Convert(bytes.sliced(i, 1), &piece)) {
            *out += piece;
            i += 1;
        } else if (i + 1 < bytes.size() && decode.Convert(bytes.sliced(i, 2), &piece)) {
            *out += piece;
            // The trail byte is consumed with its lead, so 81 80 is one division sign and its 80
            // is not looked up as a single byte.
            i += 2;
        } else {
            // Whatever was decoded before the bad byte stays in *out, so the text counts only when
            // the result is true.
            return false;
        }
    }
    return true;
}

}   // namespace

// The program's table against the system's CP932 with the single bytes Windows
// adds: every sequence of one and two bytes reads the same (or is refused by
// both), and every character of the BMP is written as the system writes it, or
// refused when that would not read back as itself.
void TestCp932::matchesTheSystemConverter() {
    Iconv decode("UTF-16LE", "CP932");
    Iconv encode("CP932", "UTF-16LE");
    QVERIFY(decode.ok() && encode.ok());
    // 256 single bytes and 65536 pairs. The pairs include two characters of one byte each, such as
    // 41 42 for "AB", as well as double-byte codes.
    QList<QByteArray> sequences;
    for (int a = 0; a < 256; ++a) {
        sequences << QByteArray(1, char(a));
        for (int b = 0; b < 256; ++b) sequences << (QByteArray(1, char(a)) + char(b));
    }
    for (const QByteArray& bytes : sequences) {
        QByteArray theirs;
        const bool theyRead = WindowsDecode(decode, bytes, &theirs);
        QString ours;
        const bool weRead = keyfile::cp932::Decode(bytes, &ours);
        QVERIFY2(weRead == theyRead, bytes.toHex().constData());
        if (weRead)
            QVERIFY2(QByteArray(reinterpret_cast<const char*>(ours.utf16()), ours.size() * 2) ==
                         theirs,
                     bytes.toHex().constData());
    }
    // Surrogates, D800 to DFFF, come up here one at a time; alone they are not valid UTF-16, so
    // both sides have to refuse them.
    for (int c = 0; c < 0x10000; ++c) {
        const char16_t ch = char16_t(c);
        QByteArray theirs;
        QByteArray back;
        // iconv may accept a character and write a code that reads as another one, so success
        // alone is not enough: the bytes are decoded again and must give the same unit.
        bool comesBack = encode.Convert(Utf16(ch), &theirs) && decode.Convert(theirs, &back) &&
                         back == Utf16(ch);
        for (const Single& single : kWindowsSingles)
            if (single.character == ch) {
                QVERIFY(!comesBack);   // the system's table still lacks it
                theirs = QByteArray(1, char(single.byte));
                comesBack = true;
            }
        QByteArray ours;
        const bool weWrite = keyfile::cp932::EncodeForTesting(QStringView(&ch, 1), &ours);
        QVERIFY2(weWrite == comesBack, QByteArray::number(c, 16).constData());
        // Representable has to give the same answer as the encoder, or a text could pass the check
        // and then fail to be written.
        QCOMPARE(keyfile::cp932::Representable(QStringView(&ch, 1)), comesBack);
        // Two codes can read as one character, as ED 40 and FA 5C do above, so the encoder must
        // also choose the same code as the system.
        if (weWrite) QVERIFY2(ours == theirs, QByteArray::number(c, 16).constData());
    }
}
#endif

// The .moc include has to follow because the Q_OBJECT class is declared in this .cpp and not in a
// header.
VANDOREL_TEST_MAIN(TestCp932)
#include "tst_cp932.moc"
