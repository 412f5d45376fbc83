// Writes the crowded world of the editing benchmarks, 32767 planets, to the world file FILE, and prints the
// centre of planet 16384, in the middle of the pile, as "X Y" for drag.sh to press on.
#include <cstdio>

#include "CrowdedScene.h"
#include "persistence/WorldFile.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: crowded_world FILE\n");
        return 2;
    }
    lumiva::Scene scene;
    lumiva::fillWithPlanets(scene);
    if (lumiva::SavetaMaailma(scene, argv[1]).result != lumiva::SaveResult::Saved) {
        std::fprintf(stderr, "crowded_world: could not write %s\n", argv[1]);
        return 1;
    }
    const lumiva::Box b = scene.Planeetta(16384)->box();
    std::printf("%d %d\n", int(b.Left + b.Width / 2), int(b.Top + b.Height / 2));
    return 0;
}
