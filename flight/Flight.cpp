#include "flight/Flight.h"

#include <cmath>

#include "flight/FrameClock.h"
#include "flight/FrameSchedule.h"
#include "flight/FrameStep.h"
#include "scene/Operations.h"

namespace lumiva {
namespace {

/// The launch velocity, from the power and angle as they are now; the satellite flies from where it stands.
void launch(Scene& scene)
{
    const double angle = scene.LaukaisuKulma;
    scene.NopeusX = static_cast<float>(scene.LaukaisuVoima * std::cos(angle));
    scene.NopeusY = static_cast<float>(scene.LaukaisuVoima * std::sin(angle));
}

/// The end of a flight: the satellite back on the launch point, at rest.
void stopSteps(Scene& scene)
{
    scene.NopeusX = 0;
    scene.NopeusY = 0;
    KohdistaSatelliitti(scene);
}

/// Whether the satellite's top-left corner has left the client area. The edges themselves are inside.
bool hasLeftWindow(const Scene& scene, Toolkit& toolkit)
{
    const float SW = toolkit.clientWidth();
    const float SH = toolkit.clientHeight();
    const float L = scene.Satelliitti.Left();
    const float T = scene.Satelliitti.Top();
    // Written as "not inside" so that a corner that is not a number at all (from a pull that overflowed)
    // counts as gone, rather than flying on unseen for ever; for every real position this is
    // L < 0 || T < 0 || L > SW || T > SH.
    return !(L >= 0 && T >= 0 && L <= SW && T <= SH);
}

}  // namespace

// Every handler of the program may run inside this loop's pumps, this one included: a second click
// clears the check mark and runs the stop steps itself, and the loop then finds the mark clear at the
// top of its next frame. So the loop keeps nothing from the scene between frames but W.
void KäyntiinSeisClick(Scene& scene, Toolkit& toolkit)
{
    bool& running = scene.checked.KäyntiinSeis;
    running = !running;
    if (!running) {
        stopSteps(scene);
        return;
    }

    launch(scene);
    const float W = scene.Satelliitti.Width();
    FrameSchedule schedule;
    for (;;) {
        if (!running) return;
        toolkit.pump();
        const FrameClock clock(toolkit);
        pullAndMove(scene, W);
        if (hasLeftWindow(scene, toolkit)) {
            running = false;
            stopSteps(scene);
            return;
        }
        schedule.waitForFrame(toolkit, clock, scene.Kuvanopeus);
    }
}

}  // namespace lumiva
