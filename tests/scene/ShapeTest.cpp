/*
 * Checks the scene's starting state, the limits on its planet list, and how shapes accept and
 * report changes. Planets are created and removed at the end of the list, with planet 0 as a fixed
 * first entry. A change to a visible shape reaches the listener attached to the scene as boxes to
 * repaint, tagged with the shape's layer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/Scene.h"

namespace lumiva {
namespace {

struct AreaRecorder : DamageListener {
    std::vector<std::pair<Layer, Box>> areas;
    void changed(Layer layer, const Box& area) override { areas.emplace_back(layer, area); }
};

TEST(SceneTest, StartsAsDesigned)
{
    Scene scene;
    EXPECT_EQ(scene.count(), 1);
    EXPECT_EQ(scene.upperBound(), 0);
    EXPECT_EQ(scene.Planeetta(0)->box(), (Box{312, 240, 55, 55}));
    EXPECT_EQ(scene.Planeetta(0)->fill(), 0x00800000u);
    EXPECT_EQ(scene.Öörth.box(), (Box{312, 248, 48, 48}));
    EXPECT_EQ(scene.Satelliitti.box(), (Box{336, 248, 9, 9}));
    EXPECT_EQ(scene.Satelliitti.fill(), 0x0000FFFFu);
    EXPECT_EQ(scene.Kohdistin.box(), (Box{312, 232, 65, 73}));
    EXPECT_FALSE(scene.Kohdistin.shown());
    EXPECT_EQ(scene.HiiriX, 0);
    EXPECT_EQ(scene.Kuvanopeus, 0);
    EXPECT_EQ(scene.LaukaisuKulma, 0);
    EXPECT_FALSE(scene.checked.KäyntiinSeis);
    EXPECT_FALSE(scene.checked.ÖörthiJoo);
}

TEST(SceneTest, MissingPlanetsReadAsNull)
{
    Scene scene;
    EXPECT_EQ(scene.Planeetta(1), nullptr);
    EXPECT_EQ(scene.Planeetta(-1), nullptr);
    scene.createPlanet();
    EXPECT_NE(scene.Planeetta(1), nullptr);
}

TEST(SceneTest, NewPlanetHasPlanetZerosLookAndIsHidden)
{
    Scene scene;
    Shape* p = scene.createPlanet();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(scene.upperBound(), 1);
    EXPECT_FALSE(p->shown());
    EXPECT_EQ(p->fill(), scene.Planeetta(0)->fill());
}

// Planet 0 is there from the start, so 32767 creations fill the indexes 0 to 32767, 32768 planets
// in all; the next creation returns null and adds nothing.
TEST(SceneTest, IndexesStopAt32767)
{
    Scene scene;
    for (int i = 1; i <= Scene::maxPlanetIndex; ++i) ASSERT_NE(scene.createPlanet(), nullptr);
    EXPECT_EQ(scene.upperBound(), 32767);
    EXPECT_EQ(scene.createPlanet(), nullptr);
    EXPECT_EQ(scene.count(), 32768);
}

TEST(SceneTest, PlanetZeroIsNeverRemoved)
{
    Scene scene;
    scene.removeLastPlanet();
    scene.removePlanetsFrom(0);
    EXPECT_EQ(scene.count(), 1);
    for (int i = 0; i < 5; ++i) scene.createPlanet();
    // Five creations gave indexes 0 to 5; removing from 2 leaves 0 and 1. Of the two single
    // removals that follow, the first takes planet 1 and the second finds only planet 0 and does
    // nothing.
    scene.removePlanetsFrom(2);
    EXPECT_EQ(scene.upperBound(), 1);
    scene.removeLastPlanet();
    scene.removeLastPlanet();
    EXPECT_EQ(scene.upperBound(), 0);
}

// A refused moveAndSize changes nothing at all: the valid position and width in it are dropped
// along with the negative height. NaN is refused like a negative number, while zero is a valid
// size.
TEST(ShapeTest, RefusesANegativeSizeAndKeepsTheOldValue)
{
    Scene scene;
    Shape& p = *scene.Planeetta(0);
    EXPECT_FALSE(p.setWidth(-1));
    EXPECT_FALSE(p.setHeight(-0.5f));
    EXPECT_FALSE(p.setWidth(std::nanf("")));
    EXPECT_FALSE(p.moveAndSize({0, 0, 5, -5}));
    EXPECT_EQ(p.box(), (Box{312, 240, 55, 55}));
    EXPECT_TRUE(p.setWidth(0));
    EXPECT_TRUE(p.setHeight(0));
    EXPECT_EQ(p.box(), (Box{312, 240, 0, 0}));
}

TEST(ShapeTest, KeepsSubPixelValues)
{
    Scene scene;
    // Both fractions are exact in binary, so the values can be compared for equality.
    scene.Satelliitti.move(362.25f, 263.125f);
    EXPECT_EQ(scene.Satelliitti.Left(), 362.25f);
    EXPECT_EQ(scene.Satelliitti.Top(), 263.125f);
}

// A move reports the old box first, to be repainted where the shape was, then the new one. Two
// moves therefore give four entries, in the order they were made.
TEST(ShapeTest, ReportsTheOldAndNewBoxOnItsLayer)
{
    Scene scene;
    AreaRecorder recorder;
    scene.attach(&recorder);
    scene.Planeetta(0)->move(0, 0);
    scene.Satelliitti.move(1, 2);
    ASSERT_EQ(recorder.areas.size(), 4u);
    EXPECT_EQ(recorder.areas[0], std::make_pair(Layer::Planets, Box{312, 240, 55, 55}));
    EXPECT_EQ(recorder.areas[1], std::make_pair(Layer::Planets, Box{0, 0, 55, 55}));
    EXPECT_EQ(recorder.areas[2].first, Layer::Overlay);
    EXPECT_EQ(recorder.areas[3], std::make_pair(Layer::Overlay, Box{1, 2, 9, 9}));
}

TEST(ShapeTest, HiddenShapesChangeWithoutRepaint)
{
    Scene scene;
    AreaRecorder recorder;
    scene.attach(&recorder);
    scene.Kohdistin.moveAndSize({1, 1, 1, 1});
    EXPECT_TRUE(recorder.areas.empty());
    // Showing the shape reports one box, as there is no earlier visible place to repaint.
    scene.Kohdistin.setShown(true);
    EXPECT_EQ(recorder.areas.size(), 1u);
}

}  // namespace
}  // namespace lumiva
