/*
 * Repeats the launch and frame loop of a flight on a scene of its own, with no toolkit, pacing or
 * event loop, and records the path.
 */
#include "examples/HeadlessFlight.h"

#include <cmath>

#include "flight/FrameStep.h"
#include "scene/Operations.h"

namespace lumiva {

FlownPath flyHeadless(const World& world, float width, float height, int frames)
{
    Scene scene;
    applyWorld(world, scene);
    KohdistaSatelliitti(scene);
    const double angle = scene.LaukaisuKulma;
    scene.NopeusX = static_cast<float>(scene.LaukaisuVoima * std::cos(angle));
    scene.NopeusY = static_cast<float>(scene.LaukaisuVoima * std::sin(angle));
    const float W = scene.Satelliitti.Width();

    FlownPath path;
    for (int frame = 1; frame <= frames; ++frame) {
        // Recorded before the step, so the position outside the area is never in the list: leaving
        // in frame 3 gives three centres.
        path.centres.push_back({scene.Satelliitti.Left() + W / 2, scene.Satelliitti.Top() + W / 2});
        pullAndMove(scene, W);
        const float L = scene.Satelliitti.Left();
        const float T = scene.Satelliitti.Top();
        if (!(L >= 0 && T >= 0 && L <= width && T <= height)) {
            path.leftAfter = frame;
            break;
        }
    }
    return path;
}

}  // namespace lumiva
