#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/Toolkit.h"

namespace lumiva {

/// Thrown by FakeToolkit::endProgram() and endProgramBySignal(), so a test sees the program end without the
/// test ending too.
struct ProgramEnded {};

/// Thrown when a script asks a dialog for an answer that the test did not provide.
struct ScriptExhausted : std::logic_error {
    using std::logic_error::logic_error;
};

/// A scripted toolkit for tests: events queued for pump(), a settable clock, canned dialog answers,
/// and a record of everything the logic asked of it.
class FakeToolkit : public Toolkit {
public:
    using Event = std::function<void()>;

    // Events: each pump runs the events queued before it began; events they queue wait for the next pump.
    void post(Event event) { events.push_back(std::move(event)); }
    std::deque<Event> events;
    int pumps = 0;                         // every pump(), pumpUntil() included
    int blockingPumps = 0;                 // pumpUntil() alone
    std::function<void(int pump)> onPump;  // runs at the start of every pump, numbered from 1
    double secondsPerPump = 0;             // how far the clock moves during each pump
    double wakeLateness = 0;               // how long after its deadline a pump with nothing to do wakes

    // Clock, seed and random numbers. A call asked for with callAt() is made by the first pump that finds the
    // clock at or past its deadline, or by advance().
    double now = 0;
    struct LaterCall {
        double deadline;
        std::function<void()> action;
    };
    std::optional<LaterCall> later;
    /// Moves the clock on by `seconds` and makes a call that has come due.
    void advance(double seconds);
    double wallClock = 1.7e9;
    std::vector<std::uint64_t> seeds;
    std::deque<float> randoms;  // canned draws; 0 when used up

    // Window.
    float width = 1280;
    float height = 1005;
    bool maximised = false;
    std::function<void()> onMaximise;  // runs when the window is maximised, as the real window's Resize does
    PointerShape pointer = PointerShape::Arrow;
    std::vector<PointerShape> pointerHistory;

    // Popup: the menus shown and the command chosen from each (nothing: the popup was dismissed).
    std::vector<std::vector<MenuEntry>> popups;
    std::deque<std::optional<int>> popupAnswers;

    // Dialogs: what each was asked and what it answers.
    struct Prompt {
        std::string prompt;
        std::string defaultText;
    };
    std::vector<Prompt> prompts;
    std::deque<std::string> inputAnswers;
    std::vector<std::string> warnings;
    std::vector<std::string> questions;
    std::vector<Answer> questionDefaults;  // the default button of each question
    std::deque<bool> yesNoAnswers;
    std::vector<Colour> colourRequests;
    std::deque<std::optional<Colour>> colourAnswers;
    std::vector<FileDialogOptions> saveDialogs;
    std::vector<FileDialogOptions> openDialogs;
    std::deque<std::optional<std::string>> fileAnswers;
    std::function<void()> duringModal;  // runs inside every modal dialog, before it answers

    // The hint line and the help window: what each shows now, and every hint text shown.
    std::string hint;
    std::vector<std::string> hints;
    bool helpIsOpen = false;
    std::string helpText;

    std::string folder = "/opt/lumiva";
    bool ended = false;
    int endSignal = 0;  // the signal that ended the program, 0 when it ended with a status
    int endStatus = 0;  // the status it ended with
    bool signalsEndAtOnce = false;

    void pump() override;
    void pumpUntil(double deadline) override;
    void callAt(double deadline, std::function<void()> action) override
    {
        later = {deadline, std::move(action)};
    }
    double clock() override { return now; }
    double timeOfDay() override { return wallClock; }
    void seedRandom(std::uint64_t seed) override { seeds.push_back(seed); }
    float nextRandom() override;
    float clientWidth() override { return width; }
    float clientHeight() override { return height; }
    void maximise() override
    {
        maximised = true;
        if (onMaximise) onMaximise();
    }
    void setPointerShape(PointerShape shape) override;
    std::optional<int> popup(const std::vector<MenuEntry>& entries) override;
    std::string inputBox(const std::string& prompt, const std::string& defaultText) override;
    void warning(const std::string& text) override;
    bool askYesNo(const std::string& text, Answer byDefault) override;
    std::optional<Colour> chooseColour(Colour initial) override;
    std::optional<std::string> saveFileName(const FileDialogOptions& options) override;
    std::optional<std::string> openFileName(const FileDialogOptions& options) override;
    void showHint(const std::string& text) override
    {
        hint = text;
        hints.push_back(text);
    }
    bool helpOpen() override { return helpIsOpen; }
    void openHelp(const std::string& markdown) override
    {
        helpIsOpen = true;
        helpText = markdown;
    }
    void closeHelp() override { helpIsOpen = false; }
    std::string programFolder() override { return folder; }
    [[noreturn]] void endProgram(int status) override;
    void endAtNextSignal() override { signalsEndAtOnce = true; }
    [[noreturn]] void endProgramBySignal(int signal) override;

private:
    int dispatchPending();
    void callIfDue();
    void enterModal();
    template <class T>
    static T take(std::deque<T>& answers, const char* what);
};

}  // namespace lumiva
