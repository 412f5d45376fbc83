// The undo history's memory per step in a world of 32767 planets, for each kind of step: what the history
// counts against its 64 MB budget, and what the heap really grew by. Prints a Markdown table.
//
//     history_memory_probe [STEPS]

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "editing/CrowdedScene.h"
#include "editing/MouseMove.h"
#include "editing/PlanetCommands.h"
#include "history/History.h"
#include "persistence/WorldFormat.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

struct Kind {
    std::string name;
    std::function<void(Scene&, FakeToolkit&, int step)> change;
};

void measure(const Kind& kind, int steps)
{
    Scene scene;
    fillWithPlanets(scene);
    FakeToolkit toolkit;
    // Unbounded here, so that every step is counted; the budget's own effect is the last column.
    History history(scene, std::size_t{1} << 40);
    const std::size_t counted0 = history.bytes();
    const std::size_t heap0 = heapInUse();
    int recorded = 0;
    for (int i = 0; i < steps; ++i) {
        kind.change(scene, toolkit, i);
        recorded += history.record(scene);
    }
    const double counted = static_cast<double>(history.bytes() - counted0) / recorded;
    const double heap = (static_cast<double>(heapInUse()) - static_cast<double>(heap0)) / recorded;
    std::printf("| %s | %d | %.0f | %.0f | %zu |\n", kind.name.c_str(), recorded, counted, heap,
                static_cast<std::size_t>((History::defaultBudget - counted0) / counted));
}

}  // namespace
}  // namespace lumiva

int main(int argc, char** argv)
{
    using namespace lumiva;
    const int steps = argc > 1 ? std::atoi(argv[1]) : 1000;
    // A world as a file holds it, to load back after deleting all.
    Scene full;
    fillWithPlanets(full);
    const World world = decodeWorld(encodeWorld(full)).world;
    World shifted = world;  // the same world one pixel to the right: every planet differs
    for (PlanetRecord& p : shifted.planets) p.Left += 1;

    const Kind kinds[] = {
        {"drag of one planet (move)",
         [](Scene& s, FakeToolkit& t, int i) {
             const Shape* p = s.Planeetta(1 + i % 1000);
             const float x = p->Left() + 20, y = p->Top() + 20;
             MouseMove(s, t, 0, x, y);  // the hover finds it and takes it by the inside
             s.HiiriX = x;
             s.HiiriY = static_cast<std::int16_t>(y);
             MouseMove(s, t, 1, x + 7, y + 3);
             s.RaahausTila = 0;
         }},
        {"\"Vaihda väri\"",
         [](Scene& s, FakeToolkit& t, int i) {
             s.Valittu = static_cast<std::int16_t>(1 + i % 1000);
             t.colourAnswers = {Colour(i)};
             VäritäClick(s, t);
         }},
        {"\"Poista\" of a planet in the middle",
         [](Scene& s, FakeToolkit& t, int) {
             s.Valittu = static_cast<std::int16_t>(s.count() / 2);
             PoistaMenuClick(s, t);
         }},
        {"\"Uusi planeetta\", then \"Poista\" of it",
         [](Scene& s, FakeToolkit& t, int i) {
             if (i % 2 == 0) {
                 s.Valittu = s.upperBound();
                 PoistaMenuClick(s, t);
             } else {
                 UusiPlaneettaClick(s, t);
             }
         }},
        {"\"Poista kaikki planeetat\", then \"Lataa kenttä...\" of the world",
         [&world](Scene& s, FakeToolkit& t, int i) {
             if (i % 2 == 0) {
                 t.yesNoAnswers = {true};
                 TeekooClick(s, t);
             } else {
                 applyWorld(world, s);
             }
         }},
        {"\"Lataa kenttä...\" of another world of 32767 planets, every planet elsewhere",
         [&world, &shifted](Scene& s, FakeToolkit&, int i) { applyWorld(i % 2 == 0 ? shifted : world, s); }},
    };
    std::printf(
        "| step, in a world of 32767 planets | steps | counted bytes per step | heap bytes per step | "
        "steps within 64 MB |\n|---|---|---|---|---|\n");
    for (const Kind& kind : kinds)
        measure(kind, kind.name.find("Lataa") != std::string::npos ? steps / 10 : steps);
    return 0;
}
