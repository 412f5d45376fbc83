#pragma once

#include <functional>

class QWidget;

namespace lumiva {

/// Wires Lumiva's window to its logic and runs it until the window closes. `beforeLoad`, when given,
/// sees the window before start-up runs (the start-up benchmark watches it paint).
int runLumiva(const std::function<void(QWidget& window)>& beforeLoad = {});

}  // namespace lumiva
