// program_resources FILE.exe|FILE.dll: what Windows and Explorer read from a
// program or a library before it runs: the manifest Windows reads as it
// creates the process, as it is embedded (nothing when there is none), then
// the version texts, one "name value" line each.
#include "probe.h"

#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) probe::Fail(L"usage: program_resources FILE.exe|FILE.dll", 0);
    const wchar_t* file = argv[1];

    const HMODULE module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) probe::Fail(std::wstring(L"cannot open ") + file);
    // The manifest of a process: resource 1 of its kind.
    if (const HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        const HGLOBAL loaded = LoadResource(module, manifest);
        const auto* bytes = static_cast<const char*>(LockResource(loaded));
        probe::Write(std::string(bytes, SizeofResource(module, manifest)));
        probe::Write("\n");
    }
    FreeLibrary(module);

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    if (!size) probe::Fail(L"no version resource");
    std::vector<char> info(size);
    if (!GetFileVersionInfoW(file, 0, size, info.data())) probe::Fail(L"version unreadable");
    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof *translation)
        probe::Fail(L"no translation in the version resource", 0);
    wchar_t block[64];
    swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language,
             translation->codePage);
    for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion",
                                L"LegalCopyright", L"ProductName", L"ProductVersion"}) {
        wchar_t* value = nullptr;
        if (!VerQueryValueW(info.data(), (std::wstring(block) + name).c_str(),
                            reinterpret_cast<void**>(&value), &length) ||
            !length)
            continue;
        probe::Line(probe::Utf8(name), value);
    }
    return 0;
}
