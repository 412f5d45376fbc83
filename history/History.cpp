#include "history/History.h"

#include <algorithm>
#include <utility>

namespace lumiva {

std::size_t History::Step::bytes() const
{
    return sizeof(Step) + planets.capacity() * sizeof(PlanetState);
}

std::size_t History::bytes() const
{
    return sizeof(History) + current_.capacity() * sizeof(PlanetState) + stepBytes_;
}

void History::reset(const Scene& scene)
{
    undo_.clear();
    redo_.clear();
    stepBytes_ = 0;
    current_.clear();
    current_.reserve(scene.planets().size());
    for (const Shape& p : scene.planets()) current_.push_back(planetState(p));
    current_.shrink_to_fit();
    currentLaunch_ = launchState(scene);
}

bool History::record(const Scene& scene)
{
    const std::vector<Shape>& now = scene.planets();
    const std::size_t shorter = std::min(now.size(), current_.size());
    std::size_t first = 0;
    while (first < shorter && sameState(planetState(now[first]), current_[first])) ++first;
    std::size_t same = 0;  // planets at the end alike on both sides, not reaching back past `first`
    while (same < shorter - first &&
           sameState(planetState(now[now.size() - 1 - same]), current_[current_.size() - 1 - same]))
        ++same;
    const LaunchState launch = launchState(scene);
    if (first == now.size() && first == current_.size() && sameState(launch, currentLaunch_)) return false;

    Step step;
    step.first = first;
    const auto runEnd = current_.begin() + static_cast<std::ptrdiff_t>(current_.size() - same);
    step.planets.assign(current_.begin() + static_cast<std::ptrdiff_t>(first), runEnd);
    step.replaced = now.size() - same - first;
    step.launch = currentLaunch_;

    current_.erase(current_.begin() + static_cast<std::ptrdiff_t>(first), runEnd);
    current_.insert(current_.begin() + static_cast<std::ptrdiff_t>(first), step.replaced, PlanetState{});
    for (std::size_t i = first; i < first + step.replaced; ++i) current_[i] = planetState(now[i]);
    currentLaunch_ = launch;

    for (const Step& s : redo_) stepBytes_ -= s.bytes();
    redo_.clear();
    stepBytes_ += step.bytes();
    undo_.push_back(std::move(step));
    keepWithinBudget();
    return true;
}

void History::keepWithinBudget()
{
    // The newest step stays whatever it costs: the change just made can always be taken back.
    while (bytes() > budget_ && undo_.size() > 1) {
        stepBytes_ -= undo_.front().bytes();
        undo_.pop_front();
    }
}

bool History::undo(Scene& scene)
{
    record(scene);
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    take(step, scene);
    redo_.push_back(std::move(step));
    return true;
}

bool History::redo(Scene& scene)
{
    // A change not yet recorded would be lost under the step brought back: it becomes a step of its own,
    // and then there is nothing left to bring back.
    if (record(scene) || redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    take(step, scene);
    undo_.push_back(std::move(step));
    return true;
}

void History::take(Step& step, Scene& scene)
{
    stepBytes_ -= step.bytes();
    const auto run = current_.begin() + static_cast<std::ptrdiff_t>(step.first);
    std::vector<PlanetState> taken(run, run + static_cast<std::ptrdiff_t>(step.replaced));
    current_.erase(run, run + static_cast<std::ptrdiff_t>(step.replaced));
    current_.insert(current_.begin() + static_cast<std::ptrdiff_t>(step.first), step.planets.begin(),
                    step.planets.end());
    step.replaced = step.planets.size();
    step.planets = std::move(taken);
    std::swap(step.launch, currentLaunch_);
    stepBytes_ += step.bytes();
    // Planets after the changed run move up or down an index when the run's length changes.
    showWorld(scene, current_, step.first, currentLaunch_);
    keepWithinBudget();
}

}  // namespace lumiva
