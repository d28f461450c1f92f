// What the probe programs share: their answers as UTF-8 lines on the standard
// output (a pipe or a file under the test script), and their way of failing.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace probe {

inline std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

// Writes the bytes as they are: no conversion by the C library or a console.
inline void Write(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), DWORD(bytes.size()), &written,
              nullptr);
}

inline void Line(const std::string& key, const std::wstring& value) {
    Write(key + ' ' + Utf8(value) + '\n');
}

inline void Line(const std::string& key, unsigned long long value) {
    Write(key + ' ' + std::to_string(value) + '\n');
}

[[noreturn]] inline void Fail(const std::wstring& what, DWORD error = GetLastError()) {
    std::fprintf(stderr, "%s (error %lu)\n", Utf8(what).c_str(), error);
    std::exit(1);
}

}   // namespace probe
