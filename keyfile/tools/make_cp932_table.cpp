// Writes keyfile/cp932_table.inc: CP932 as the system's converter has it, with
// the single bytes Windows' code page 932 also reads, both ways, as tables the
// program converts with.
//
//   cmake --build build --target cp932_table
//
// The key file's text must read and write the same on every system and with
// every version of the converter, so the tables are kept in the source tree
// and only made again by hand; the tests compare them with the converter.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

constexpr int kTrailFirst = 0x40;
constexpr int kTrailLast = 0xFC;

// Single bytes that Windows reads, and writes back, and the system's converter
// knows nothing of: a key file written on Windows may hold them.
struct WindowsSingle {
    int byte;
    uint16_t character;
};
constexpr WindowsSingle kWindowsSingles[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// The byte Windows adds for c, or -1.
int WindowsByteOf(uint16_t c) {
    for (const WindowsSingle& single : kWindowsSingles)
        if (single.character == c) return single.byte;
    return -1;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "make_cp932_table: %s\n", what);
    std::exit(1);
}

// Converts in whole; false on any invalid or incomplete input.
bool Convert(iconv_t cd, const std::vector<unsigned char>& in, std::vector<unsigned char>* out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out->assign(16, 0);
    char* src = reinterpret_cast<char*>(const_cast<unsigned char*>(in.data()));
    size_t left = in.size();
    char* dst = reinterpret_cast<char*>(out->data());
    size_t room = out->size();
    if (iconv(cd, &src, &left, &dst, &room) == size_t(-1)) return false;
    if (iconv(cd, nullptr, nullptr, &dst, &room) == size_t(-1)) return false;
    out->resize(out->size() - room);
    return true;
}

// The one UTF-16 unit bytes decode to, or 0 (invalid, or not one character).
uint16_t DecodeOne(iconv_t cd, const std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> out;
    if (!Convert(cd, bytes, &out) || out.size() != 2) return 0;
    return uint16_t(out[0] | out[1] << 8);
}

// The code the converter writes for c: a byte, two bytes as lead * 256 +
// trail, or -1 when it writes none.
int EncodeOne(iconv_t cd, uint16_t c) {
    std::vector<unsigned char> out;
    if (!Convert(cd, {static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>(c >> 8)},
                 &out))
        return -1;
    if (out.size() == 1) return out[0];
    if (out.size() == 2) return out[0] << 8 | out[1];
    Fail("a character encoded to more than two bytes");
}

}   // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cp932_table OUTPUT\n");
        return 2;
    }
    const iconv_t decode = iconv_open("UTF-16LE", "CP932");
    const iconv_t encode = iconv_open("CP932", "UTF-16LE");
    if (decode == iconv_t(-1) || encode == iconv_t(-1)) Fail("no CP932 converter");

    for (int b = 0; b < 0x80; ++b)
        if (DecodeOne(decode, {static_cast<unsigned char>(b)}) != b ||
            EncodeOne(encode, uint16_t(b)) != b)
            Fail("a byte below 0x80 is not ASCII");

    uint16_t single[128] = {};
    int row[128];
    std::vector<std::vector<uint16_t>> rows;
    // Every character and the lowest code that decodes to it.
    std::map<uint16_t, int> lowest;
    for (int b = 0x80; b <= 0xFF; ++b) {
        row[b - 0x80] = 0xFF;
        single[b - 0x80] = DecodeOne(decode, {static_cast<unsigned char>(b)});
        for (const WindowsSingle& extra : kWindowsSingles) {
            if (extra.byte != b) continue;
            if (single[b - 0x80] != 0) Fail("the converter reads a byte Windows adds");
            single[b - 0x80] = extra.character;
        }
        if (single[b - 0x80] != 0) {
            lowest.emplace(single[b - 0x80], b);
            continue;
        }
        std::vector<uint16_t> trails(kTrailLast - kTrailFirst + 1, 0);
        bool any = false;
        for (int t = 0; t <= 0xFF; ++t) {
            const uint16_t c = DecodeOne(decode, {static_cast<unsigned char>(b),
                                                  static_cast<unsigned char>(t)});
            if (c == 0) continue;
            if (t < kTrailFirst || t > kTrailLast) Fail("a trail byte outside 0x40-0xFC");
            if (c < 0x80 || (c >= 0xD800 && c <= 0xDFFF))
                Fail("a double byte decodes to ASCII or a surrogate");
            trails[t - kTrailFirst] = c;
            lowest.emplace(c, b << 8 | t);
            any = true;
        }
        if (any) {
            row[b - 0x80] = int(rows.size());
            rows.push_back(trails);
        }
    }

    // Where the writer's code for a character is not the lowest code that reads
    // as it, or where it writes none that reads back as it.
    std::vector<std::pair<uint16_t, int>> choices;
    for (int c = 0x80; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const int windows = WindowsByteOf(uint16_t(c));
        if (windows >= 0 && EncodeOne(encode, uint16_t(c)) >= 0)
            Fail("the converter writes a character Windows adds");
        const int code = windows >= 0 ? windows : EncodeOne(encode, uint16_t(c));
        const auto found = lowest.find(uint16_t(c));
        if (found == lowest.end()) continue;   // no code reads as it: never written
        uint16_t back = 0;
        if (windows >= 0) back = uint16_t(c);
        else if (code >= 0)
            back = code < 0x100 ? DecodeOne(decode, {static_cast<unsigned char>(code)})
                                : DecodeOne(decode, {static_cast<unsigned char>(code >> 8),
                                                     static_cast<unsigned char>(code & 0xFF)});
        const int written = back == c ? code : 0;
        if (written != found->second) choices.emplace_back(uint16_t(c), written);
    }

    FILE* out = std::fopen(argv[1], "w");
    if (!out) Fail("cannot write the output");
    std::fprintf(out,
                 "// CP932 both ways: the system's converter, and the single bytes Windows\n"
                 "// adds. Made by keyfile/tools/make_cp932_table.cpp; not edited by hand.\n"
                 "// clang-format off\n\n"
                 "namespace keyfile::cp932::table {\n\n"
                 "inline constexpr int kTrailFirst = 0x%02X;\n"
                 "inline constexpr int kTrailLast = 0x%02X;\n"
                 "inline constexpr int kTrails = kTrailLast - kTrailFirst + 1;\n"
                 "inline constexpr std::uint8_t kNoRow = 0xFF;\n\n",
                 kTrailFirst, kTrailLast);
    std::fprintf(out,
                 "// Bytes 0x80-0xFF alone: the character, or 0 when the byte is none by itself.\n"
                 "inline constexpr char16_t kSingle[128] = {");
    for (int i = 0; i < 128; ++i) std::fprintf(out, "%s0x%04X,", i % 8 ? " " : "\n    ", single[i]);
    std::fprintf(
        out,
        "\n};\n\n// Bytes 0x80-0xFF as the first of two: their row in kDouble, or kNoRow.\n"
        "inline constexpr std::uint8_t kRow[128] = {");
    for (int i = 0; i < 128; ++i) std::fprintf(out, "%s0x%02X,", i % 12 ? " " : "\n    ", row[i]);
    std::fprintf(
        out,
        "\n};\n\n// Two bytes: kDouble[row][trail - kTrailFirst], 0 when they are no character.\n"
        "inline constexpr char16_t kDouble[%zu][kTrails] = {\n",
        rows.size());
    for (const auto& r : rows) {
        std::fprintf(out, "    {");
        for (size_t t = 0; t < r.size(); ++t)
            std::fprintf(out, "%s0x%04X,", t % 10 ? " " : "\n        ", r[t]);
        std::fprintf(out, "\n    },\n");
    }
    std::fprintf(out,
                 "};\n\n"
                 "// The characters whose code in a written file is not the lowest code that\n"
                 "// reads as them; code 0: none is written, the character does not come back.\n"
                 "struct Choice {\n    char16_t character;\n    std::uint16_t code;\n};\n"
                 "inline constexpr Choice kChoices[] = {");
    for (size_t i = 0; i < choices.size(); ++i)
        std::fprintf(out, "%s{0x%04X, 0x%04X},", i % 4 ? " " : "\n    ", choices[i].first,
                     choices[i].second);
    std::fprintf(out, "\n};\n\n}   // namespace keyfile::cp932::table\n");
    if (std::fclose(out) != 0) Fail("cannot write the output");
    iconv_close(decode);
    iconv_close(encode);
    return 0;
}
