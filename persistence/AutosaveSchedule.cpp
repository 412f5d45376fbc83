#include "persistence/AutosaveSchedule.h"

#include <algorithm>

#include "persistence/WorldFormat.h"

namespace lumiva {

AutosaveSchedule::AutosaveSchedule(const Scene& scene, Toolkit& toolkit, BackgroundWrites& writes,
                                   AutosaveState& state, SyncCall sync)
    : AutosaveSchedule([&scene] { return encodeWorld(scene); }, toolkit, writes, state, std::move(sync))
{
}

AutosaveSchedule::~AutosaveSchedule()
{
    writes_.wait();
    // The call holds this schedule; the toolkit outlives it.
    toolkit_.callAt(0, nullptr);
}

void AutosaveSchedule::changed()
{
    if (finished_ || dueAt_) return;
    // The first change of a burst fixes the time, so that a stream of changes is still written in time.
    dueAt_ = toolkit_.clock() + gatherSeconds;
    armTimer();
}

AutosaveReport AutosaveSchedule::writeNow(std::vector<std::uint8_t> world)
{
    writes_.wait();
    if (underWay_) collect();
    AutosaveReport report = writeAutosaveWorld(world, state_, sync_);
    if (report.kept) written_ = std::move(world);
    return report;
}

bool AutosaveSchedule::finish()
{
    end();
    return settle(writes_.waitFor(closePatience));
}

bool AutosaveSchedule::finishPumping()
{
    end();
    const double until = toolkit_.clock() + closePatience;
    while (underWay_ && !writes_.finished() && toolkit_.clock() < until)
        toolkit_.pumpUntil(std::min(until, toolkit_.clock() + pollSeconds));
    return settle(writes_.finished());
}

void AutosaveSchedule::end()
{
    finished_ = true;
    dueAt_.reset();
    toolkit_.callAt(0, nullptr);
}

bool AutosaveSchedule::settle(bool writeFinished)
{
    if (!underWay_) return true;
    if (!writeFinished) {
        // The write may yet replace the file with these bytes: they are no other program's.
        state_.pendingBytes = writing_;
        return false;
    }
    writes_.wait();
    // What the last write found is left for the close's own write to tell.
    collect();
    return true;
}

void AutosaveSchedule::armTimer()
{
    if (!dueAt_ && !underWay_) return;
    const double now = toolkit_.clock();
    const double next = underWay_ ? std::min(dueAt_.value_or(now + pollSeconds), now + pollSeconds) : *dueAt_;
    toolkit_.callAt(next, [this] { wake(); });
}

void AutosaveSchedule::wake()
{
    if (finished_) return;
    std::optional<std::string> news;
    if (underWay_ && writes_.finished()) {
        writes_.wait();
        collect();
        if (report_.problem && !report_.alreadyTold) {
            news = *report_.problem;
            if (!report_.recoveryFile.empty()) {
                state_.told = report_.recoveryFile;
                *news += " Tämän istunnon seuraavat tallennukset menevät samaan tiedostoon.";
            }
        }
    }
    if (!underWay_ && dueAt_ && toolkit_.clock() >= *dueAt_) {
        dueAt_.reset();
        std::vector<std::uint8_t> world = finishedWorld_();
        if (world != written_) {
            writing_ = std::move(world);
            underWay_ = true;
            writes_.start([this, state = state_]() mutable {
                report_ = writeAutosaveWorld(writing_, state, sync_);
                after_ = std::move(state);
            });
        }
    }
    armTimer();
    // Last, as the warning's own loop may wake this schedule again.
    if (news) toolkit_.warning(*news);
}

void AutosaveSchedule::collect()
{
    underWay_ = false;
    state_ = std::move(after_);
    if (report_.kept) written_ = writing_;
}

}  // namespace lumiva
