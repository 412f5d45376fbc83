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
/// pointer position finds them. A drag under way is a finished change first, of its own; with the left
/// button held the drag ends there, as a release would end it: its planet may be gone, and a drag that went
/// on would be a second step. True when the world changed, by the drag or by the move.
bool takeHistoryMove(HistoryMove move, History& history, Scene& scene, Toolkit& toolkit, bool leftHeld);

}  // namespace lumiva
