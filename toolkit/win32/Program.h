#pragma once

#include <functional>

namespace lumiva {

class MainWindow;

/// Lumiva's start-up on Windows: the command line, the folder that keeps the world, the hand-over between
/// Start-menu starts and the window's ways out, then the event loop, which never returns: every way out
/// ends the program from inside it. `beforeLoad`, when given, sees the window before start-up runs (the
/// benchmarks watch it paint). Returns only a status of the command line or of a hand-over.
int runLumiva(const std::function<void(MainWindow& window)>& beforeLoad = {});

}  // namespace lumiva
