// A small Win32 program that carries the Windows program's resources and tells, from inside, what Windows
// made of them: the DPI awareness the manifest declares, the common controls it asks for, the version in
// its properties and its icon. Without arguments it opens an empty window captioned "Lumiva" until it is
// closed, so that the downloads can be tried out under Wine with it in the program's place.
// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string narrow(const wchar_t* text)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring programPath()
{
    std::vector<wchar_t> path(MAX_PATH);
    while (GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())) == path.size())
        path.resize(path.size() * 2);
    return path.data();
}

const char* awarenessName(DPI_AWARENESS_CONTEXT context)
{
    if (AreDpiAwarenessContextsEqual(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
        return "per-monitor-v2";
    if (AreDpiAwarenessContextsEqual(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)) return "per-monitor";
    if (AreDpiAwarenessContextsEqual(context, DPI_AWARENESS_CONTEXT_SYSTEM_AWARE)) return "system";
    if (AreDpiAwarenessContextsEqual(context, DPI_AWARENESS_CONTEXT_UNAWARE)) return "unaware";
    return "other";
}

// The comctl32 that the process has loaded: the side-by-side version 6 only when the manifest asks for
// it. Wine's copy of version 6 tells 5.81 as its version, so its file is what tells them apart.
std::string commonControlsFile()
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(GetModuleHandleW(L"comctl32.dll"), path, MAX_PATH);
    return narrow(path);
}

std::string versionString(const std::vector<char>& block, const wchar_t* name)
{
    std::wstring query = std::wstring(L"\\StringFileInfo\\040B04B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) return "";
    return narrow(static_cast<const wchar_t*>(value));
}

int report()
{
    std::printf("dpi-awareness %s\n", awarenessName(GetThreadDpiAwarenessContext()));
    std::printf("common-controls %s\n", commonControlsFile().c_str());

    std::wstring path = programPath();
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    std::vector<char> block(size);
    if (size && GetFileVersionInfoW(path.c_str(), 0, size, block.data())) {
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed)
            std::printf("file-version %d.%d.%d.%d\n", HIWORD(fixed->dwFileVersionMS),
                        LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                        LOWORD(fixed->dwFileVersionLS));
        for (const wchar_t* name : {L"ProductName", L"ProductVersion", L"FileDescription", L"CompanyName",
                                    L"LegalCopyright", L"Comments"})
            std::printf("%s %s\n", narrow(name).c_str(), versionString(block, name).c_str());
    }

    // Each size Windows asks of the icon for its places, as the shell loads it.
    for (int side : {16, 24, 32, 48, 256}) {
        HICON icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, 0));
        ICONINFO info{};
        BITMAP bitmap{};
        if (icon && GetIconInfo(icon, &info) && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap))
            std::printf("icon %d %ldx%ld\n", side, bitmap.bmWidth, bitmap.bmHeight);
        else
            std::printf("icon %d missing\n", side);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        if (icon) DestroyIcon(icon);
    }
    std::fflush(stdout);
    return 0;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int showWindow(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"LumivaProbe";
    if (!RegisterClassExW(&windowClass)) return 1;
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Lumiva", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    if (std::wstring(commandLine) == L"--report") return report();
    return showWindow(instance);
}
