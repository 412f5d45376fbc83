#pragma once

#include "toolkit/Toolkit.h"

namespace lumiva {

/// The line a first start shows near the bottom of the window: how to reach the menu, by mouse or by
/// finger, set a launch power there, launch, and find help.
inline constexpr const char* firstHintText =
    "Hiiren oikea painike tai sormen pitkä painallus avaa valikon: aseta siellä laukaisuvoima ja laukaise "
    "kaksoisnapsautuksella. F1 avaa ohjeen.";

/// When the first start's line shows: at start-up when no world was restored, until the user's first right
/// press, key press or launch.
class FirstHint {
public:
    /// At start-up: shows the line when `firstStart`, that is, when the designed scene shows.
    void atStart(bool firstStart, Toolkit& toolkit);
    /// The user has begun: the line goes, for the rest of the run.
    void dismiss(Toolkit& toolkit);

private:
    bool shown_ = false;
};

}  // namespace lumiva
