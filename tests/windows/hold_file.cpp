// hold_file PATH MILLISECONDS [--from-save] [--until FILE]: holds the file
// open as a virus scanner or a backup tool does, shared with no one, then lets
// it go. It says "held" on its standard output once it holds the file and "let
// go" when it has let go. The time counts from when it holds the file, or with
// --from-save from when a save of the file is under way beside it (a file
// named PATH.saving-*), so that the save surely meets the file held. With
// --until it lets go sooner, as soon as FILE is there (also while it waits
// for a save).
#include "probe.h"

namespace {

bool Exists(const std::wstring& pattern) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

}   // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3)
        probe::Fail(L"usage: hold_file PATH MILLISECONDS [--from-save] [--until FILE]", 0);
    const std::wstring path = argv[1];
    const DWORD hold = DWORD(_wtoi(argv[2]));
    bool fromSave = false;
    std::wstring until;
    for (int i = 3; i < argc; ++i) {
        const std::wstring option = argv[i];
        if (option == L"--from-save") fromSave = true;
        else if (option == L"--until" && i + 1 < argc) until = argv[++i];
        else probe::Fail(L"unknown option " + option, 0);
    }

    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) probe::Fail(L"cannot hold " + path);
    probe::Write("held\n");
    const auto letGo = [&until] {
        return !until.empty() && GetFileAttributesW(until.c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    if (fromSave) {
        while (!Exists(path + L".saving-*") && !letGo()) Sleep(10);
    }
    for (DWORD waited = 0; waited < hold && !letGo(); waited += 10) Sleep(10);
    CloseHandle(file);
    probe::Write("let go\n");
    return 0;
}
