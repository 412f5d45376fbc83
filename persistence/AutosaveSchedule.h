#pragma once

#include <cstdint>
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

    AutosaveSchedule(const Scene& scene, Toolkit& toolkit, BackgroundWrites& writes, AutosaveState& state,
                     SyncCall sync = systemSync)
        : scene_(scene), toolkit_(toolkit), writes_(writes), state_(state), sync_(std::move(sync))
    {
    }
    AutosaveSchedule(const AutosaveSchedule&) = delete;
    AutosaveSchedule& operator=(const AutosaveSchedule&) = delete;
    /// Waits for a write under way, which writes into this schedule, and drops a call it asked for.
    ~AutosaveSchedule();

    /// The world as it is now is the one on disk: start-up has just read it.
    void startFrom(std::vector<std::uint8_t> world) { written_ = std::move(world); }
    /// A finished change to the world.
    void changed();
    /// Waits for a write under way, after which the window's thread may write the autosave itself; no
    /// write of this schedule begins after it.
    void finish();

private:
    void wake();
    void collect();
    void armTimer();

    const Scene& scene_;
    Toolkit& toolkit_;
    BackgroundWrites& writes_;
    AutosaveState& state_;
    SyncCall sync_;
    std::vector<std::uint8_t> written_;  // the bytes last written, or read at start-up
    std::optional<double> dueAt_;        // when the changes gathered so far are to be written
    bool underWay_ = false;
    bool finished_ = false;
    std::vector<std::uint8_t> writing_;  // the bytes of the write under way
    AutosaveReport report_;              // what it did, read once it has finished
};

}  // namespace lumiva
