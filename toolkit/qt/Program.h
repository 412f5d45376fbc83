#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace lumiva {

class Pää;

/// How the program was started: from a terminal, or from the desktop menu (`lumiva --desktop`).
enum class Start { FromTerminal, FromDesktop };

/// How the program was started, as far as its window needs to know.
struct Launch {
    Start start = Start::FromTerminal;
    /// Shown in the window as start-up begins, before any warning of start-up's own.
    std::optional<std::string> startWarning;
    /// A world to open after the autosaved one, by a name that does not depend on the current directory.
    std::optional<std::string> file;
};

/// `name` made independent of the current directory, as it is now; unchanged when that cannot be known.
std::string wholePath(const std::string& name);

/// Wires Lumiva's window to its logic and runs it until the window closes. `beforeLoad`, when given,
/// sees the window before start-up runs (the start-up benchmark watches it paint). A start from the
/// desktop that finds a Lumiva of the desktop already running on the session bus raises that one's window
/// instead, handing it the launch's file if there is one, and returns 0 at once. After a start from the
/// desktop, the file dialogs open in the user's documents folder or home folder rather than in the data
/// folder that is then the current directory.
int runLumiva(const std::function<void(QWidget& window)>& beforeLoad = {}, Start start = Start::FromTerminal);
/// The same for a start described by `launch`.
int runLumiva(const Launch& launch, const std::function<void(QWidget& window)>& beforeLoad = {});

/// Starts `pää`, with the world in `file` if given, and runs the application's event loop; from the start,
/// every way out keeps its world: a termination signal, the desktop session's save request, an exit() from
/// inside the loop (as when the display goes away), and an end of the loop that did not pass through the
/// close path. Returns the loop's status.
int runKeepingTheWorld(Pää& pää, const std::optional<std::string>& file = std::nullopt);

}  // namespace lumiva
