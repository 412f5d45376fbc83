#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "history/History.h"
#include "history/WorldSnapshot.h"

namespace lumiva {
namespace {

using test::WorldSnapshot;

void addPlanet(Scene& scene, Box box, Colour fill)
{
    Shape* p = scene.createPlanet();
    p->moveAndSize(box);
    p->setFill(fill);
    p->setShown(true);
}

// Four planets with fractional boxes, so that any rounding on the way shows.
void fourPlanets(Scene& scene)
{
    scene.Planeetta(0)->moveAndSize({312.25f, 240.5f, 55.75f, 54.125f});
    scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
    addPlanet(scene, {500.5f, 600.25f, 40.5f, 50.25f}, 0x00112233);
    addPlanet(scene, {100.125f, 80.75f, 30, 30.5f}, 0x00445566);
    addPlanet(scene, {900.75f, 200.5f, 12.5f, 70.25f}, 0x00778899);
    scene.LaukaisuVoima = 6;
    scene.LaukaisuKulma = 1.25f;
}

struct Change {
    std::string name;
    std::function<void(Scene&)> apply;
};

void PrintTo(const Change& c, std::ostream* out)
{
    *out << c.name;
}

class EveryChange : public testing::TestWithParam<Change> {};

TEST_P(EveryChange, IsTakenBackAndBroughtBackExactly)
{
    Scene scene;
    fourPlanets(scene);
    History history(scene);
    const WorldSnapshot before(scene);

    GetParam().apply(scene);
    const WorldSnapshot after(scene);
    ASSERT_NE(after, before) << "the case changes the world";
    ASSERT_TRUE(history.record(scene));
    EXPECT_FALSE(history.record(scene)) << "an unchanged world is no new step";

    ASSERT_TRUE(history.undo(scene));
    EXPECT_EQ(WorldSnapshot(scene), before);
    EXPECT_EQ(scene.Öörth.box(), scene.Planeetta(0)->box());
    EXPECT_FALSE(history.undo(scene)) << "one step, no more";
    EXPECT_EQ(WorldSnapshot(scene), before);

    ASSERT_TRUE(history.redo(scene));
    EXPECT_EQ(WorldSnapshot(scene), after);
    EXPECT_EQ(scene.Öörth.box(), scene.Planeetta(0)->box());
    EXPECT_FALSE(history.redo(scene));

    // Back and forth again: the steps survive being taken.
    ASSERT_TRUE(history.undo(scene));
    ASSERT_TRUE(history.redo(scene));
    EXPECT_EQ(WorldSnapshot(scene), after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EveryChange,
    testing::Values(Change{"move", [](Scene& s) { s.Planeetta(2)->move(101.375f, 82.5f); }},
                    Change{"resize",
                           [](Scene& s) {
                               s.Planeetta(1)->moveAndSize({490.5f, 600.25f, 50.5f, 0});
                           }},
                    Change{"move planet 0",
                           [](Scene& s) {
                               s.Planeetta(0)->move(10.5f, 20.25f);
                               s.Öörth.moveAndSize(s.Planeetta(0)->box());
                           }},
                    Change{"sign of zero", [](Scene& s) { s.Planeetta(3)->setLeft(-0.0f); }},
                    Change{"new planet",
                           [](Scene& s) {
                               addPlanet(s, {700.5f, 300, 40.5f, 50.25f}, 0x00ABCDEF);
                           }},
                    Change{"delete a middle planet",
                           [](Scene& s) {
                               // As "Poista" does: the planets above move down one index.
                               for (int i = 1; i < s.upperBound(); ++i) {
                                   s.Planeetta(i)->moveAndSize(s.Planeetta(i + 1)->box());
                                   s.Planeetta(i)->setFill(s.Planeetta(i + 1)->fill());
                               }
                               s.removeLastPlanet();
                           }},
                    Change{"delete the last planet", [](Scene& s) { s.removeLastPlanet(); }},
                    Change{"recolour", [](Scene& s) { s.Planeetta(2)->setFill(0x00FEDCBA); }},
                    Change{"delete all", [](Scene& s) { s.removePlanetsFrom(1); }},
                    Change{"load a larger world",
                           [](Scene& s) {
                               s.removePlanetsFrom(1);
                               s.Planeetta(0)->moveAndSize({20, 30, 40, 50});
                               s.Öörth.moveAndSize(s.Planeetta(0)->box());
                               for (int i = 0; i < 9; ++i)
                                   addPlanet(s, {i * 50.0f, 10, 20, 20}, 0x00010203u * i);
                               s.LaukaisuVoima = -3;
                               s.LaukaisuKulma = 0.5f;
                               s.checked.ÖörthiJoo = true;
                           }},
                    Change{"earth pulls", [](Scene& s) { s.checked.ÖörthiJoo = true; }},
                    Change{"launch power", [](Scene& s) { s.LaukaisuVoima = -2147483647 - 1; }},
                    Change{"launch angle", [](Scene& s) { s.LaukaisuKulma = 6.2831855f; }},
                    Change{"a hidden planet", [](Scene& s) { s.createPlanet(); }}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// Against the plainest history there is, a list of whole worlds and a place in it: random changes, undos
// and redos in a small world whose planets often look alike, so that a changed run can be cut in more than
// one way. After every move the scene is the world the list says, and so are the steps either way.
TEST(History, AgreesWithAListOfWholeWorlds)
{
    std::mt19937 random(20261224);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const Box looks[] = {{10, 10, 20, 20}, {10, 10, 20, 20.5f}, {30.25f, 10, 20, 20}};
    Scene scene;
    for (int i = 0; i < 4; ++i) addPlanet(scene, looks[i % 3], 1);
    History history(scene);
    std::vector<WorldSnapshot> worlds{WorldSnapshot(scene)};
    std::size_t at = 0;

    for (int move = 0; move < 3000; ++move) {
        const int what = pick(10);
        if (what == 0) {
            const bool moved = history.undo(scene);
            ASSERT_EQ(moved, at > 0);
            if (moved) --at;
        } else if (what == 1) {
            const bool moved = history.redo(scene);
            ASSERT_EQ(moved, at + 1 < worlds.size());
            if (moved) ++at;
        } else {
            const int n = scene.count();
            switch (what) {
            case 2: scene.Planeetta(pick(n))->moveAndSize(looks[pick(3)]); break;
            case 3: scene.Planeetta(pick(n))->setFill(static_cast<Colour>(pick(2))); break;
            case 4:
                if (n < 12) addPlanet(scene, looks[pick(3)], static_cast<Colour>(pick(2)));
                break;
            case 5:
                if (n > 1) {
                    for (int i = 1 + pick(n - 1); i + 1 < n; ++i) {
                        scene.Planeetta(i)->moveAndSize(scene.Planeetta(i + 1)->box());
                        scene.Planeetta(i)->setFill(scene.Planeetta(i + 1)->fill());
                    }
                    scene.removeLastPlanet();
                }
                break;
            case 6: scene.removePlanetsFrom(1 + pick(n)); break;
            case 7: scene.LaukaisuVoima = pick(3); break;
            case 8: scene.checked.ÖörthiJoo = pick(2) == 1; break;
            default: break;  // nothing changed: no step
            }
            if (history.record(scene)) {
                worlds.erase(worlds.begin() + static_cast<std::ptrdiff_t>(at) + 1, worlds.end());
                worlds.emplace_back(scene);
                ++at;
            }
        }
        ASSERT_EQ(WorldSnapshot(scene), worlds[at]) << "move " << move;
        ASSERT_EQ(history.undoSteps(), at) << "move " << move;
        ASSERT_EQ(history.redoSteps(), worlds.size() - 1 - at) << "move " << move;
    }
}

TEST(History, NewChangeClearsWhatCouldBeBroughtBack)
{
    Scene scene;
    fourPlanets(scene);
    History history(scene);
    scene.Planeetta(1)->move(0, 0);
    history.record(scene);
    scene.Planeetta(2)->move(5, 5);
    history.record(scene);
    ASSERT_TRUE(history.undo(scene));
    EXPECT_EQ(history.redoSteps(), 1u);

    scene.Planeetta(3)->setFill(0);
    ASSERT_TRUE(history.record(scene));
    EXPECT_EQ(history.redoSteps(), 0u);
    EXPECT_FALSE(history.redo(scene));
    EXPECT_EQ(scene.Planeetta(3)->fill(), 0u);
    EXPECT_EQ(scene.Planeetta(2)->box(), (Box{100.125f, 80.75f, 30, 30.5f}));

    // The older step is still there under the new one.
    ASSERT_TRUE(history.undo(scene));
    ASSERT_TRUE(history.undo(scene));
    EXPECT_EQ(scene.Planeetta(1)->box(), (Box{500.5f, 600.25f, 40.5f, 50.25f}));
}

// A drag in progress is a change not yet recorded: an undo takes it back first, and a redo keeps it, as a
// step of its own, rather than lose it under the step it would bring back.
TEST(History, UnrecordedChangeIsTakenBackFirstAndIsNeverLostToARedo)
{
    Scene scene;
    fourPlanets(scene);
    History history(scene);
    scene.Planeetta(1)->move(1, 1);
    history.record(scene);
    const WorldSnapshot moved(scene);

    scene.Planeetta(2)->move(2, 2);  // not recorded
    ASSERT_TRUE(history.undo(scene));
    EXPECT_EQ(WorldSnapshot(scene), moved);

    ASSERT_TRUE(history.undo(scene));
    scene.Planeetta(3)->move(3, 3);  // not recorded; two steps could be brought back
    const WorldSnapshot edited(scene);
    EXPECT_FALSE(history.redo(scene));
    EXPECT_EQ(WorldSnapshot(scene), edited);
    EXPECT_EQ(history.redoSteps(), 0u);
}

TEST(History, SmallWorldKeepsAThousandStepsAndMore)
{
    Scene scene;
    fourPlanets(scene);
    History history(scene);
    const WorldSnapshot start(scene);
    constexpr int steps = 1500;
    for (int i = 0; i < steps; ++i) {
        scene.Planeetta(1 + i % 3)->move(static_cast<float>(i) + 0.5f, static_cast<float>(i % 7));
        ASSERT_TRUE(history.record(scene));
    }
    EXPECT_EQ(history.undoSteps(), static_cast<std::size_t>(steps));
    while (history.undo(scene)) {
    }
    EXPECT_EQ(WorldSnapshot(scene), start);
}

// The largest world, each step replacing every planet: the history stays within its budget by dropping
// its oldest steps, and the steps it kept still take the world back exactly.
TEST(History, LargestWorldStaysWithinTheBudgetDroppingTheOldestSteps)
{
    Scene scene;
    for (int i = 1; i <= Scene::maxPlanetIndex; ++i)
        addPlanet(scene, {static_cast<float>(i % 1280) + 0.5f, static_cast<float>(i / 1280 * 30), 25, 25},
                  static_cast<Colour>(i));
    History history(scene);
    constexpr int steps = 100;  // each about 0.8 MB: the budget holds some 80 of them
    std::vector<WorldSnapshot> worlds;
    for (int i = 0; i < steps; ++i) {
        for (int k = 1; k <= Scene::maxPlanetIndex; ++k)
            scene.Planeetta(k)->setFill(static_cast<Colour>(i * 7 + k + 1));
        ASSERT_TRUE(history.record(scene));
        ASSERT_LE(history.bytes(), History::defaultBudget);
        if (i >= steps - 3) worlds.emplace_back(scene);
    }
    const std::size_t kept = history.undoSteps();
    EXPECT_LT(kept, static_cast<std::size_t>(steps));
    EXPECT_GT(kept, 50u);

    ASSERT_TRUE(history.undo(scene));
    EXPECT_EQ(WorldSnapshot(scene), worlds[1]);
    ASSERT_TRUE(history.undo(scene));
    EXPECT_EQ(WorldSnapshot(scene), worlds[0]);
    while (history.undo(scene)) {
    }
    EXPECT_EQ(history.redoSteps(), kept);
    EXPECT_LE(history.bytes(), History::defaultBudget);
}

// Restoring repaints only what the step changed: in a crowded world, undoing one planet's move reports
// that planet's two places and nothing else.
TEST(History, UndoReportsOnlyTheChangedPlanetsPlaces)
{
    struct Areas : DamageListener {
        std::vector<Box> boxes;
        void changed(Layer, const Box& area) override { boxes.push_back(area); }
    } areas;
    Scene scene;
    for (int i = 1; i <= 2000; ++i)
        addPlanet(scene, {static_cast<float>(i % 40) * 30, static_cast<float>(i / 40) * 20, 10, 10}, 1);
    scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
    History history(scene);
    scene.Planeetta(1000)->move(5.5f, 6.5f);
    history.record(scene);
    scene.attach(&areas);
    ASSERT_TRUE(history.undo(scene));
    const Box was = scene.Planeetta(1000)->box();
    EXPECT_EQ(areas.boxes, (std::vector<Box>{Box{5.5f, 6.5f, 10, 10}, was}));
}

}  // namespace
}  // namespace lumiva
