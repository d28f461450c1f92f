// program_resources PROGRAM.exe: what Windows and Explorer read from the
// program before it runs: its manifest as it is embedded, then its version
// texts, one "name value" line each.
#include "probe.h"

#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) probe::Fail(L"usage: program_resources PROGRAM.exe", 0);
    const wchar_t* program = argv[1];

    const HMODULE module = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) probe::Fail(std::wstring(L"cannot open ") + program);
    // The manifest Windows reads as it creates the process: resource 1 of its kind.
    const HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    if (!manifest) probe::Fail(L"no manifest of the process (RT_MANIFEST 1)");
    const HGLOBAL loaded = LoadResource(module, manifest);
    const auto* bytes = static_cast<const char*>(LockResource(loaded));
    probe::Write(std::string(bytes, SizeofResource(module, manifest)));
    probe::Write("\n");
    FreeLibrary(module);

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
    if (!size) probe::Fail(L"no version resource");
    std::vector<char> info(size);
    if (!GetFileVersionInfoW(program, 0, size, info.data())) probe::Fail(L"version unreadable");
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
