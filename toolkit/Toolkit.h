#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumiva {

/// A colour word 0x00BBGGRR: red in the lowest byte.
using Colour = std::uint32_t;

/// The window's pointer shapes, by their numeric codes.
enum class PointerShape : int {
    Arrow = 0,
    SizeAll = 5,
    SizeBDiag = 6,  // top-right to bottom-left
    SizeVer = 7,
    SizeFDiag = 8,  // top-left to bottom-right
    SizeHor = 9,
};

/// One entry of a popup menu; an entry with children is a submenu.
struct MenuEntry {
    std::string caption;
    int command = -1;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    std::vector<MenuEntry> children;
};

/// A button of a yes-or-no question.
enum class Answer { Yes, No };

/// A folder a file dialog offers in its side bar, under a label of its own.
struct SidebarPlace {
    std::string label;
    std::string folder;
};

/// What a file dialog shows: its title, its one filter, the folder it opens in, and the folders its side
/// bar offers besides the toolkit's own.
struct FileDialogOptions {
    std::string title;
    std::string filterName;
    std::string pattern;
    std::string startFolder;
    std::vector<SidebarPlace> places = {};
};

/// Everything the program's logic needs from outside itself. The Qt window implements it for real;
/// a scripted fake implements it for tests. All calls come from the window's one thread.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    /// Handles every pending event, running each handler to completion, then returns.
    virtual void pump() = 0;
    /// Like pump(), but may first block until an event arrives or clock() reaches `deadline`.
    virtual void pumpUntil(double deadline) = 0;

    /// Calls `action` once from the window's loop, nested loops included, when clock() has reached
    /// `deadline`, also while no event arrives; a later call replaces one not yet made, and an empty
    /// `action` drops it.
    virtual void callAt(double deadline, std::function<void()> action) = 0;

    /// Monotonic seconds from an arbitrary origin; never goes backwards or restarts.
    virtual double clock() = 0;
    /// Seconds since the epoch: differs from run to run, so it serves as a seed.
    virtual double timeOfDay() = 0;

    /// Restarts the random source from `seed`.
    virtual void seedRandom(std::uint64_t seed) = 0;
    /// The next random number, uniform in [0, 1).
    virtual float nextRandom() = 0;

    /// The client area's size in logical pixels.
    virtual float clientWidth() = 0;
    virtual float clientHeight() = 0;
    /// Shows the window maximised.
    virtual void maximise() = 0;
    /// Sets the window's pointer shape.
    virtual void setPointerShape(PointerShape shape) = 0;

    /// Shows `entries` as a popup menu at the pointer; the chosen entry's command, or nothing.
    virtual std::optional<int> popup(const std::vector<MenuEntry>& entries) = 0;

    /// Modal text input with a prompt and a default; the empty text when cancelled.
    virtual std::string inputBox(const std::string& prompt, const std::string& defaultText) = 0;
    /// Modal message with the warning icon and an OK button.
    virtual void warning(const std::string& text) = 0;
    /// Modal question with the question icon and Yes and No buttons, `byDefault` the one that Return
    /// presses; true for Yes.
    virtual bool askYesNo(const std::string& text, Answer byDefault) = 0;
    /// Modal colour dialog opening on `initial`, its 16 custom colours black; nothing when cancelled.
    virtual std::optional<Colour> chooseColour(Colour initial) = 0;
    /// Modal save dialog: the folder must exist, an existing file is confirmed first, no extension is added.
    virtual std::optional<std::string> saveFileName(const FileDialogOptions& options) = 0;
    /// Modal open dialog accepting only existing files.
    virtual std::optional<std::string> openFileName(const FileDialogOptions& options) = 0;

    /// Shows one line of text near the bottom of the window, over the scene; the empty text takes it away.
    virtual void showHint(const std::string& text) = 0;
    /// Whether the help window is open: its own close box may have closed it.
    virtual bool helpOpen() = 0;
    /// Opens the help window on `markdown`, beside the main window and not modal: a flight goes on.
    virtual void openHelp(const std::string& markdown) = 0;
    virtual void closeHelp() = 0;

    /// The folder that holds the program's executable.
    virtual std::string programFolder() = 0;
    /// Ends the program at once with exit status `status`: nothing that ran underneath the caller resumes.
    [[noreturn]] virtual void endProgram(int status) = 0;
    /// From now on a termination signal ends the program at once, as by its default action, also while the
    /// window's thread is held up (by a write to a hung disk) and no loop runs; one that comes together
    /// with the signal that began the end may still ask for that same end. A signal ignored from the start
    /// stays ignored.
    virtual void endAtNextSignal() = 0;
    /// Ends the program at once as `signal` ends a program by its default action, so that whoever started
    /// it (a shell, `timeout`, the session) sees that the signal ended it.
    [[noreturn]] virtual void endProgramBySignal(int signal) = 0;
};

}  // namespace lumiva
