#pragma once

#include <QPoint>
#include <QPointer>
#include <memory>
#include <random>

#include "toolkit/Toolkit.h"
#include "toolkit/qt/AfterFirstFrame.h"
#include "toolkit/qt/FileDialogColumns.h"
#include "toolkit/qt/Finnish.h"
#include "toolkit/qt/FramePacer.h"
#include "toolkit/qt/HelpWindow.h"
#include "toolkit/qt/HintLine.h"
#include "toolkit/qt/LaterCall.h"

class QWidget;

namespace lumiva {

class SceneView;

class HeldWarnings;
class FirstPaint;

/// The toolkit on Qt Widgets: `window` is the main window that owns the dialogs and shows the pointer;
/// `wake` ends the pacing waits, by default the most exact one the machine gives.
class QtToolkit : public Toolkit {
public:
    explicit QtToolkit(QWidget& window, std::unique_ptr<DeadlineWake> wake = makeDeadlineWake());
    ~QtToolkit() override;

    void pump() override;
    void pumpUntil(double deadline) override;
    void callAt(double deadline, std::function<void()> action) override;
    void callForTouchAt(double deadline, std::function<void()> action) override;
    double clock() override;
    double timeOfDay() override;
    void seedRandom(std::uint64_t seed) override;
    float nextRandom() override;
    float clientWidth() override;
    float clientHeight() override;
    void maximise() override;
    void setPointerShape(PointerShape shape) override;
    std::optional<int> popup(const std::vector<MenuEntry>& entries) override;
    std::optional<int> popupAt(const std::vector<MenuEntry>& entries, float X, float Y) override;
    double doubleTapSeconds() override;
    float doubleTapDistance() override;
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
    void accessibleFocus(std::optional<int> planet) override;
    void accessibleDescription(const std::string& text) override;
    std::string programFolder() override;
    [[noreturn]] void endProgram(int status) override;
    void endAtNextSignal() override;
    [[noreturn]] void endProgramBySignal(int signal) override;

    /// Runs `action` once the window's first frame is on screen (at once after that), for what that frame
    /// does not show.
    void afterFirstFrame(std::function<void()> action) { firstFrame_.run(std::move(action)); }

private:
    std::optional<int> popupAtScreenPoint(const std::vector<MenuEntry>& entries, QPoint at);

    QWidget& window_;
    // The window as the scene's view, whose frames' changes are painted at the frame's wait; none for a
    // plain window.
    SceneView* const view_;
    // Before the dialogs, which use it.
    FinnishWhenNeeded finnish_;
    AfterFirstFrame firstFrame_;
    FramePacer pacer_;
    std::mt19937_64 random_;
    std::unique_ptr<HeldWarnings> held_;  // warnings asked for before the window was on screen
    std::unique_ptr<FirstPaint> firstPaint_;
    FileDialogColumns fileColumns_;
    // Children of the window, which deletes them if it goes first.
    QPointer<HintLine> hint_;
    QPointer<HelpWindow> help_;  // deletes itself as it closes, by its close box too
    LaterCall later_;
    LaterCall touchLater_;
};

}  // namespace lumiva
