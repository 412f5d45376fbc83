#pragma once

#include <optional>

#include "history/History.h"
#include "scene/Scene.h"
#include "toolkit/Toolkit.h"
#include "toolkit/WindowEvents.h"

namespace lumiva {

enum class HistoryMove { Undo, Redo };

/// Ctrl+Z takes back; Ctrl+Shift+Z and Ctrl+Y bring back. Nothing for every other key.
std::optional<HistoryMove> historyMoveFor(const KeyPress& press);

/// Takes the move and makes the scene follow the world it restored: the Earth picture on planet 0, the
/// satellite on its launch point unless a flight runs, and the marker and grip as a hover at the last
/// pointer position finds them. With the left button held the drag ends there: its planet may be gone.
/// True when the world changed.
bool takeHistoryMove(HistoryMove move, History& history, Scene& scene, Toolkit& toolkit, bool leftHeld);

}  // namespace lumiva
