// The frame step's processor time on every pull path this processor runs, for a machine without Google
// Benchmark (a build for another processor, run under qemu): 32767 planets, the median of 9 runs of 40
// frames each, in microseconds a frame, and each path's time against the portable path's.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "flight/FrameStep.h"

namespace {

double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The same scene and frame as the frame step's benchmark: planets spread over a 1280 x 1005 window in a
// fixed pattern, the satellite put back before every frame.
double medianFrame(lumiva::PullPath path)
{
    lumiva::Scene scene;
    scene.checked.ÖörthiJoo = true;
    for (int i = 1; i < 32767; ++i) {
        const float left = static_cast<float>((i * 97) % 1200);
        const float top = static_cast<float>((i * 61) % 950);
        const float size = static_cast<float>(10 + i % 50);
        scene.createPlanet()->moveAndSize({left, top, size, size});
    }
    const float W = scene.Satelliitti.Width();
    std::vector<double> runs;
    for (int run = 0; run < 9; ++run) {
        const double start = processorSeconds();
        for (int frame = 0; frame < 40; ++frame) {
            scene.Satelliitti.move(640.25f, 500.75f);
            scene.NopeusX = 1.5f;
            scene.NopeusY = -0.5f;
            lumiva::pullAndMove(scene, W, path);
        }
        runs.push_back((processorSeconds() - start) / 40 * 1e6);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main()
{
    const double portable = medianFrame(lumiva::PullPath::Portable);
    for (lumiva::PullPath path : lumiva::allPullPaths) {
        if (!lumiva::canRun(path)) continue;
        const double us = path == lumiva::PullPath::Portable ? portable : medianFrame(path);
        std::printf("%-16s %9.1f us a frame, %.2f of the portable path's%s\n", lumiva::nameOf(path), us,
                    us / portable, path == lumiva::chosenPath() ? " (the flight's)" : "");
    }
}
