#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/AutosaveWrite.h"
#include "persistence/BackgroundWrites.h"
#include "scene/Scene.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// Brings each finished change to the world onto the disk within a second, in the background. A burst of
/// changes becomes one write; a world whose bytes equal the last ones written is not written again. The
/// bytes are built on the window's thread, where the scene lives; the write runs in `writes`.
class AutosaveSchedule {
public:
    /// How long after the first change of a burst its write begins.
    static constexpr double gatherSeconds = 0.5;
    /// How often the window's loop looks whether a write under way has finished.
    static constexpr double pollSeconds = 0.05;
    /// How long the close waits for a write under way: a hung disk must not hold the window for good.
    static constexpr double closePatience = 2;

    /// The bytes of the world as the last finished change left it, which is what the schedule writes: a
    /// drag under way is no finished change.
    using WorldSource = std::function<std::vector<std::uint8_t>()>;

    AutosaveSchedule(WorldSource finishedWorld, Toolkit& toolkit, BackgroundWrites& writes,
                     AutosaveState& state, SyncCall sync = systemSync)
        : finishedWorld_(std::move(finishedWorld)),
          toolkit_(toolkit),
          writes_(writes),
          state_(state),
          sync_(std::move(sync))
    {
    }
    /// The world of `scene` as it is at each write.
    AutosaveSchedule(const Scene& scene, Toolkit& toolkit, BackgroundWrites& writes, AutosaveState& state,
                     SyncCall sync = systemSync);
    AutosaveSchedule(const AutosaveSchedule&) = delete;
    AutosaveSchedule& operator=(const AutosaveSchedule&) = delete;
    /// Waits for a write under way, which writes into this schedule, and drops the call it asked for.
    ~AutosaveSchedule();

    /// The world as it is now is the one on disk: start-up has just read it.
    void startFrom(std::vector<std::uint8_t> world) { written_ = std::move(world); }
    /// A finished change to the world.
    void changed();
    /// Writes `world` now, on the caller's thread, after the write under way: the desktop session's save.
    /// The schedule goes on, knowing what is on disk.
    AutosaveReport writeNow(std::vector<std::uint8_t> world);
    /// Ends the schedule for the close: no write of it begins afterwards. A write under way is waited for up
    /// to closePatience; the window's thread may write the autosave itself afterwards. True when none is
    /// under way any more; otherwise the state knows the bytes it may leave on disk.
    bool finish();
    /// The same, while the window's loop goes on: the window repaints, and a second close or a signal may
    /// end the program meanwhile.
    bool finishPumping();

private:
    void wake();
    void collect();
    void armTimer();
    void end();
    bool settle(bool writeFinished);

    WorldSource finishedWorld_;
    Toolkit& toolkit_;
    BackgroundWrites& writes_;
    AutosaveState& state_;
    SyncCall sync_;
    std::vector<std::uint8_t> written_;  // the bytes last written, or read at start-up
    std::optional<double> dueAt_;        // when the changes gathered so far are to be written
    bool underWay_ = false;
    bool finished_ = false;
    std::vector<std::uint8_t> writing_;  // the bytes of the write under way
    // What it did and what it left the state as, read once it has finished: the write works on a copy of
    // the state, so that a close that does not wait for it to finish has one of its own.
    AutosaveReport report_;
    AutosaveState after_;
};

}  // namespace lumiva
