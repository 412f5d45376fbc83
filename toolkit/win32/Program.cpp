#include "toolkit/win32/Program.h"

#include <windows.h>

#include <shellapi.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/win32/WindowsCommandLine.h"
#include "app/DesktopFolder.h"
#include "app/Paa.h"
#include "persistence/DataFolder.h"
#include "persistence/FileAccess.h"
#include "persistence/win32/WinFiles.h"
#include "toolkit/win32/Handover.h"
#include "toolkit/win32/MainWindow.h"
#include "toolkit/win32/Win32Toolkit.h"

namespace lumiva {
namespace {

// How long a Start-menu start waits for the running Lumiva to answer before it starts as usual.
constexpr std::chrono::milliseconds handoverPatience{2000};

// The manifest declares per-monitor DPI awareness (v2); a program started without it asks for it here, where
// Windows has the call.
void awareOfEachMonitorsDpi()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto set = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (set) set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
}

// A window program has no console: started from one, it answers --help and --version there.
void speakToTheConsole()
{
    if (::GetStdHandle(STD_OUTPUT_HANDLE) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

std::vector<std::string> arguments()
{
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i) result.push_back(winfiles::narrow(wide[i]));
    ::LocalFree(wide);
    return result;
}

}  // namespace

int runLumiva(const std::function<void(MainWindow& window)>& beforeLoad)
{
    awareOfEachMonitorsDpi();
    speakToTheConsole();
    const std::vector<std::string> words = arguments();
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    const StartOptions options = readWindowsCommandLine(static_cast<int>(words.size()), argv.data(), stdout, stderr);
    if (options.exitCode) return *options.exitCode;
    // Made whole while the current directory is still the one the name was given in: a Start-menu start
    // moves to its data folder, and a running Lumiva that the file is handed to has a directory of its own.
    std::optional<std::string> file;
    if (options.file) file = fullPath(*options.file);

    // An installed program cannot write beside itself: a start from the Start menu (--desktop) keeps the
    // world in %APPDATA%\Lumiva, and its dialogs open in the documents folder.
    std::optional<std::string> startWarning;
    if (options.desktop) {
        if (handOverToRunning(handoverPatience, file)) return 0;
        const auto folder = lumivaDataFolder();
        const auto trouble = folder ? enterFolder(*folder)
                                    : std::optional<std::string>("sovellustietojen kansio ei ole tiedossa");
        if (trouble) {
            std::fprintf(stderr, "lumiva: %s; kenttä pidetään nykyisessä kansiossa\n", trouble->c_str());
            startWarning = keptElsewhereWarning(*trouble);
        }
    }

    MainWindow window(options.desktop);
    Win32Toolkit toolkit(window);
    Pää pää(toolkit, options.desktop ? DialogFolder::DocumentsOrHome : DialogFolder::ProgramOrCurrent);
    window.attach(pää.scene(), pää,
                  WindowHooks{
                      [&pää] { pää.saveForSession(); },
                      [&pää, &toolkit] {
                          pää.saveUnattended();
                          toolkit.endProgram(0);
                      },
                      [&toolkit] { toolkit.runDueCall(); },
                      [&window, &toolkit] {
                          // Opened from the loop, not from inside the paint.
                          ::PostMessageW(window.handle(), WM_NULL, 0, 0);
                          toolkit.callAt(toolkit.clock(), [&toolkit] { toolkit.releaseHeldWarnings(); });
                      },
                      [&pää](const std::string& handed) { pää.openWorldFile(handed); },
                  });
    if (startWarning) toolkit.warning(*startWarning);
    if (beforeLoad) beforeLoad(window);
    pää.Load(file);
    for (;;) toolkit.pumpUntil(std::numeric_limits<double>::infinity());
}

}  // namespace lumiva
