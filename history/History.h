#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "history/WorldState.h"
#include "scene/Scene.h"

namespace lumiva {

/// The world's changes, to be taken back and brought back: the planets' exact boxes, colours and shown
/// flags, the launch settings and "Maa vaikuttaa". The satellite, its flight, the marker and the pointer's
/// fields are no part of it. Kept in memory only, within a budget: the oldest steps go first.
class History {
public:
    /// At most this much memory in all, the world as last recorded included.
    static constexpr std::size_t defaultBudget = std::size_t{64} << 20;

    /// Starts from `scene` as it is now.
    explicit History(const Scene& scene, std::size_t budget = defaultBudget) : budget_(budget)
    {
        reset(scene);
    }

    /// Forgets every step: the scene as it is now is where the history starts.
    void reset(const Scene& scene);
    /// A change has finished: when the world differs from the one last recorded, that difference becomes
    /// the newest step and nothing can be brought back any more. True when a step was recorded.
    bool record(const Scene& scene);
    /// Takes back the newest step, or brings back the one last taken back; false when there is none. A
    /// change not yet recorded is recorded first, so it is what an undo takes back. Only the world's
    /// planets and fields change: the caller makes the rest of the scene follow.
    bool undo(Scene& scene);
    bool redo(Scene& scene);

    /// Makes `scene`'s world the one last recorded, undone or redone: that of the last finished change.
    void showRecorded(Scene& scene) const { showWorld(scene, current_, 0, currentLaunch_); }

    std::size_t undoSteps() const { return undo_.size(); }
    std::size_t redoSteps() const { return redo_.size(); }
    /// The memory the history holds, as counted against its budget.
    std::size_t bytes() const;

private:
    // The other side of a change: planets from `first` on differ between the world before it and after it,
    // the planets after them being alike on both sides again (so deleting a planet costs one planet, not all
    // above it). `planets` replaces the run of `replaced` planets at `first` in the world as it is now, and
    // taking the step swaps the two, so that the step then holds the way back.
    struct Step {
        std::size_t first = 0;
        std::size_t replaced = 0;
        std::vector<PlanetState> planets;
        LaunchState launch;

        std::size_t bytes() const;
    };

    void take(Step& step, Scene& scene);
    void keepWithinBudget();

    std::size_t budget_;
    std::vector<PlanetState> current_;  // the world's planets as last recorded, undone or redone
    LaunchState currentLaunch_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::size_t stepBytes_ = 0;  // of undo_ and redo_ together
};

}  // namespace lumiva
