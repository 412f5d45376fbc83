#include "persistence/AutosaveSchedule.h"

#include <algorithm>

#include "persistence/WorldFormat.h"

namespace lumiva {

AutosaveSchedule::~AutosaveSchedule()
{
    writes_.wait();
    if (dueAt_ || underWay_) toolkit_.callAt(0, nullptr);
}

void AutosaveSchedule::changed()
{
    if (finished_ || dueAt_) return;
    // The first change of a burst fixes the time, so that a stream of changes is still written in time.
    dueAt_ = toolkit_.clock() + gatherSeconds;
    armTimer();
}

void AutosaveSchedule::finish()
{
    finished_ = true;
    dueAt_.reset();
    writes_.wait();
    // What the last write found is left for the close's own write to tell.
    if (underWay_) collect();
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
        std::vector<std::uint8_t> world = encodeWorld(scene_);
        if (world != written_) {
            writing_ = std::move(world);
            underWay_ = true;
            writes_.start([this] { report_ = writeAutosaveWorld(writing_, state_, sync_); });
        }
    }
    armTimer();
    // Last, as the warning's own loop may wake this schedule again.
    if (news) toolkit_.warning(*news);
}

void AutosaveSchedule::collect()
{
    underWay_ = false;
    if (report_.kept) written_ = writing_;
}

}  // namespace lumiva
