// pipe_squatter NAME: takes the pipe \\.\pipe\NAME before anyone else, as
// another program could, and never reads what is written to it (no buffer,
// so a write waits for ever). Prints "ready" once the pipe is there and
// "connected" when someone opens it; runs until killed.
#include "probe.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) probe::Fail(L"usage: pipe_squatter NAME", 0);
    const std::wstring name = std::wstring(L"\\\\.\\pipe\\") + argv[1];
    const HANDLE pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND,
                                         PIPE_TYPE_BYTE | PIPE_READMODE_BYTE, 1, 0, 0, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) probe::Fail(L"cannot make " + name);
    probe::Write("ready\n");
    if (ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED)
        probe::Write("connected\n");
    for (;;) Sleep(INFINITE);
}
