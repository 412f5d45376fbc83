#pragma once

#include <functional>

class QWidget;

namespace lumiva {

class Pää;

/// How the program was started: from a terminal, or from the desktop menu (`lumiva --desktop`).
enum class Start { FromTerminal, FromDesktop };

/// Wires Lumiva's window to its logic and runs it until the window closes. `beforeLoad`, when given,
/// sees the window before start-up runs (the start-up benchmark watches it paint). A start from the
/// desktop that finds a Lumiva of the desktop already running on the session bus raises that one's window
/// instead and returns 0 at once.
int runLumiva(const std::function<void(QWidget& window)>& beforeLoad = {}, Start start = Start::FromTerminal);

/// Starts `pää` and runs the application's event loop; from the start, every way out keeps its world: a termination signal,
/// the desktop session's save request, an exit() from inside the loop (as when the display goes away), and
/// an end of the loop that did not pass through the close path. Returns the loop's status.
int runKeepingTheWorld(Pää& pää);

}  // namespace lumiva
