// Whether a suite of the Windows build runs under Wine, for the few cases in
// which Wine is not Windows (its fonts, its clipboard, its window placing):
// those cases are skipped there, saying why, and still run on Windows itself.
#pragma once

#include <QTest>

#ifdef _WIN32
#include <windows.h>
#endif

namespace wine {

inline bool Running() {
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

}   // namespace wine

#define SKIP_UNDER_WINE(why) \
    if (wine::Running()) QSKIP("under Wine, not Windows: " why)
