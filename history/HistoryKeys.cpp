#include "history/HistoryKeys.h"

#include "editing/Grip.h"
#include "editing/Hover.h"
#include "scene/Operations.h"

namespace lumiva {

std::optional<HistoryMove> historyMoveFor(const KeyPress& press)
{
    if (!press.control) return std::nullopt;
    if (press.key == KeyPress::Key::Z) return press.shift ? HistoryMove::Redo : HistoryMove::Undo;
    if (press.key == KeyPress::Key::Y) return HistoryMove::Redo;
    return std::nullopt;
}

bool takeHistoryMove(HistoryMove move, History& history, Scene& scene, Toolkit& toolkit, bool leftHeld)
{
    // Recorded here, not in the move: a redo finds nothing to bring back after a new step, yet the drag is
    // a change to write all the same.
    const bool recorded = history.record(scene);
    const bool moved = move == HistoryMove::Undo ? history.undo(scene) : history.redo(scene);
    if (!recorded && !moved) return false;
    // A flight pulls towards the restored planets from its next frame and keeps its satellite.
    if (!scene.checked.KäyntiinSeis) KohdistaSatelliitti(scene);
    hover(scene, toolkit, scene.HiiriX, scene.HiiriY);
    if (leftHeld) scene.RaahausTila = Grip::none;
    return true;
}

}  // namespace lumiva
