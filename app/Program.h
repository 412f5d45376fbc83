#pragma once

#include <functional>
#include <optional>
#include <string>

#include "persistence/FileCommands.h"

class QWidget;

namespace lumiva {

class Pää;

/// How the program was started, as far as its window needs to know.
struct Launch {
    DialogFolder dialogFolder = DialogFolder::ProgramOrCurrent;
    /// Shown in the window as start-up begins, before any warning of start-up's own.
    std::optional<std::string> startWarning;
};

/// Wires Lumiva's window to its logic and runs it until the window closes. `beforeLoad`, when given,
/// sees the window before start-up runs (the start-up benchmark watches it paint).
int runLumiva(const std::function<void(QWidget& window)>& beforeLoad = {});
/// The same for a start described by `launch`.
int runLumiva(const Launch& launch, const std::function<void(QWidget& window)>& beforeLoad = {});

/// Starts `pää` and runs the application's event loop; from the start, every way out keeps its world: a termination signal,
/// the desktop session's save request, an exit() from inside the loop (as when the display goes away), and
/// an end of the loop that did not pass through the close path. Returns the loop's status.
int runKeepingTheWorld(Pää& pää);

}  // namespace lumiva
