/*
 * Plays the toolkit from a script: a pump moves the settable clock and runs the queued events, and
 * a dialog call records its question, runs the duringModal hook and then takes the next canned
 * answer. Both file dialogs draw on the same queue, so a test queues their answers in the order
 * the dialogs open. Ending the program throws, which unwinds to the test.
 */
#include "toolkit/fake/FakeToolkit.h"

#include <algorithm>

namespace lumiva {

// The hook runs before the swap, so events it posts still belong to this pump, while those posted
// by a handler land in the emptied queue. The clock moves first, so handlers already read the new
// time.
int FakeToolkit::dispatchPending()
{
    ++pumps;
    if (onPump) onPump(pumps);
    now += secondsPerPump;
    std::deque<Event> pending;
    pending.swap(events);
    const int dispatched = static_cast<int>(pending.size());
    for (Event& event : pending) event();
    callIfDue();
    return dispatched;
}

void FakeToolkit::callIfDue()
{
    if (!later || now < later->deadline) return;
    // The slot is emptied before the call, because the action may ask for its successor with
    // callAt(); a reset afterwards would drop that one.
    const std::function<void()> action = std::move(later->action);
    later.reset();
    if (action) action();
}

void FakeToolkit::advance(double seconds)
{
    now += seconds;
    callIfDue();
}

void FakeToolkit::pump()
{
    dispatchPending();
}

void FakeToolkit::pumpUntil(double deadline)
{
    ++blockingPumps;
    // With nothing to handle, a real pump blocks until the deadline, and a busy machine wakes it late.
    if (dispatchPending() == 0 && now < deadline) {
        // With a deadline of 2 and a lateness of 0.25 the clock lands on 2.25.
        now = deadline + wakeLateness;
        callIfDue();
    }
}

float FakeToolkit::nextRandom()
{
    if (randoms.empty()) return 0;
    const float r = randoms.front();
    randoms.pop_front();
    return r;
}

void FakeToolkit::setPointerShape(PointerShape shape)
{
    pointer = shape;
    pointerHistory.push_back(shape);
}

template <class T>
T FakeToolkit::take(std::deque<T>& answers, const char* what)
{
    if (answers.empty()) throw ScriptExhausted(std::string("no canned answer for ") + what);
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

void FakeToolkit::enterModal()
{
    if (duringModal) duringModal();
}

std::optional<int> FakeToolkit::popup(const std::vector<MenuEntry>& entries)
{
    popups.push_back(entries);
    enterModal();
    // An empty queue counts as a dismissed popup here, whereas a dialog without an answer throws.
    if (popupAnswers.empty()) return std::nullopt;
    return take(popupAnswers, "popup");
}

std::string FakeToolkit::inputBox(const std::string& prompt, const std::string& defaultText)
{
    prompts.push_back({prompt, defaultText});
    enterModal();
    return take(inputAnswers, "input box");
}

void FakeToolkit::warning(const std::string& text)
{
    warnings.push_back(text);
    enterModal();
}

bool FakeToolkit::askYesNo(const std::string& text, Answer byDefault)
{
    questions.push_back(text);
    questionDefaults.push_back(byDefault);
    enterModal();
    return take(yesNoAnswers, "question");
}

std::optional<Colour> FakeToolkit::chooseColour(Colour initial)
{
    colourRequests.push_back(initial);
    enterModal();
    return take(colourAnswers, "colour dialog");
}

std::optional<std::string> FakeToolkit::saveFileName(const FileDialogOptions& options)
{
    saveDialogs.push_back(options);
    enterModal();
    return take(fileAnswers, "save dialog");
}

std::optional<std::string> FakeToolkit::openFileName(const FileDialogOptions& options)
{
    openDialogs.push_back(options);
    enterModal();
    return take(fileAnswers, "open dialog");
}

void FakeToolkit::endProgram(int status)
{
    // Recorded before the throw, so that a test can read it after catching.
    endStatus = status;
    ended = true;
    throw ProgramEnded{};
}

void FakeToolkit::endProgramBySignal(int signal)
{
    endSignal = signal;
    ended = true;
    throw ProgramEnded{};
}

}  // namespace lumiva
