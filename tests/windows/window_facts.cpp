// window_facts TITLE [--owned]: what Windows itself knows of one of the
// program's windows, as another program sees it. The window is the one shown
// with that title, or with --owned the one of them that is owned by a shown
// window (a message box over the main window of the same title); there must be
// exactly one. One "name value" line each:
//   thickframe, minimizebox, maximizebox, sysmenu  the style bits, 0 or 1
//   owner      none, hidden (owned by a window never shown) or shown
//   taskbar    1 when the taskbar gives it a button of its own
//   client     the client area's width and height
//   frame      the window's outer rectangle: left top right bottom
//   workarea   the work area of the monitor it is on: left top right bottom
#include "probe.h"

#include <vector>

namespace {

struct Search {
    std::wstring title;
    bool owned = false;
    std::vector<HWND> found;
};

BOOL CALLBACK Look(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    if (!IsWindowVisible(window)) return TRUE;
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (search->title != title) return TRUE;
    const HWND owner = GetWindow(window, GW_OWNER);
    if (!search->owned || (owner && IsWindowVisible(owner))) search->found.push_back(window);
    return TRUE;
}

std::wstring Rect(const RECT& r) {
    return std::to_wstring(r.left) + L' ' + std::to_wstring(r.top) + L' ' +
           std::to_wstring(r.right) + L' ' + std::to_wstring(r.bottom);
}

}   // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::wstring(argv[2]) != L"--owned"))
        probe::Fail(L"usage: window_facts TITLE [--owned]", 0);
    Search search{argv[1], argc == 3, {}};
    EnumWindows(Look, reinterpret_cast<LPARAM>(&search));
    if (search.found.size() != 1)
        probe::Fail(L"shown windows titled " + search.title + L": " +
                        std::to_wstring(search.found.size()),
                    0);
    const HWND window = search.found.front();

    const auto style = LONG_PTR(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = LONG_PTR(GetWindowLongPtrW(window, GWL_EXSTYLE));
    probe::Line("thickframe", (style & WS_THICKFRAME) != 0);
    probe::Line("minimizebox", (style & WS_MINIMIZEBOX) != 0);
    probe::Line("maximizebox", (style & WS_MAXIMIZEBOX) != 0);
    probe::Line("sysmenu", (style & WS_SYSMENU) != 0);

    const HWND owner = GetWindow(window, GW_OWNER);
    probe::Line("owner", !owner ? L"none" : IsWindowVisible(owner) ? L"shown" : L"hidden");
    // The taskbar's rule: a shown window gets a button when it asks for one, or
    // when it has no owner and is not a tool window.
    const bool button = (exStyle & WS_EX_APPWINDOW) || (!owner && !(exStyle & WS_EX_TOOLWINDOW));
    probe::Line("taskbar", button);

    RECT client{};
    GetClientRect(window, &client);
    probe::Line("client", std::to_wstring(client.right) + L' ' + std::to_wstring(client.bottom));
    RECT frame{};
    GetWindowRect(window, &frame);
    probe::Line("frame", Rect(frame));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    probe::Line("workarea", Rect(monitor.rcWork));
    return 0;
}
