#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "toolkit/Toolkit.h"
#include "toolkit/win32/FrameWait.h"
#include "toolkit/win32/HelpWindow.h"
#include "toolkit/win32/MainWindow.h"

namespace lumiva {

/// The toolkit on Win32 and GDI: `window` is the main window that owns the dialogs and shows the pointer.
/// The event pump is the thread's message queue; nested loops (a popup, a dialog) are Windows' own, and the
/// call at a deadline rides on a window timer so that it comes in those too.
class Win32Toolkit : public Toolkit {
public:
    explicit Win32Toolkit(MainWindow& window);

    void pump() override;
    void pumpUntil(double deadline) override;
    void callAt(double deadline, std::function<void()> action) override;
    double clock() override;
    double timeOfDay() override;
    void seedRandom(std::uint64_t seed) override;
    float nextRandom() override;
    float clientWidth() override;
    float clientHeight() override;
    void maximise() override;
    void setPointerShape(PointerShape shape) override;
    std::optional<int> popup(const std::vector<MenuEntry>& entries) override;
    std::string inputBox(const std::string& prompt, const std::string& defaultText) override;
    void warning(const std::string& text) override;
    bool askYesNo(const std::string& text, Answer byDefault) override;
    std::optional<Colour> chooseColour(Colour initial) override;
    std::optional<std::string> saveFileName(const FileDialogOptions& options) override;
    std::optional<std::string> openFileName(const FileDialogOptions& options) override;
    void showHint(const std::string& text) override;
    bool helpOpen() override;
    bool helpInFront() override;
    void openHelp(const std::string& markdown) override;
    void closeHelp() override;
    std::string programFolder() override;
    [[noreturn]] void endProgram(int status) override;
    void endAtNextSignal() override;
    [[noreturn]] void endProgramBySignal(int signal) override;

    /// The call at a deadline, when it is due; the main window's timer comes here.
    void runDueCall();
    /// Shows the warnings held while the window was not yet on screen; the window's first paint comes here.
    void releaseHeldWarnings();
    /// Whether the frame waits have a high-resolution timer, for the measurements.
    bool highResolutionTimer() const { return wait_.highResolution(); }

private:
    void dispatch(MSG& message);

    MainWindow& window_;
    FrameWait wait_;
    std::mt19937_64 random_;
    HelpWindow help_;
    // Start-up's warnings wait until the window is on screen: a box opened earlier would stand alone,
    // without the program it speaks of.
    std::deque<std::string> held_;
    bool onScreen_ = false;
    // How long after a wait that its deadline ended the queue counts as looked at: the frame loop pumps
    // again at once, at the top of its next frame.
    static constexpr double quietAfterWait = 0.002;
    // Until when clock() may skip the look at the queue; 0 when it may not.
    double quietUntil_ = 0;
    std::function<void()> call_;
    double callDeadline_ = std::numeric_limits<double>::infinity();
    // The first open dialog of a run starts among the example worlds, Windows' dialogs having no side bar
    // of the program's own.
    bool examplesOffered_ = false;
};

}  // namespace lumiva
