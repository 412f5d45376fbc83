/*
 * Checks two point-in-box tests that count the far edges as inside, the placing of the satellite
 * on the rim of the Earth picture at the launch angle, and the fitting of the marker to a planet.
 * The placement tests build a Scene, set a box or the angle, call the function and read the result
 * back from the scene's shapes. Positions are top-left corners, so the satellite's centre lies
 * half its size further in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene/Operations.h"

namespace lumiva {
namespace {

struct PointCase {
    float x, y;
    bool inside;
};

class InessäTest : public testing::TestWithParam<PointCase> {};

// Planet 0 is designed at (312, 240, 55, 55): its borders are x 312..367 and y 240..295.
TEST_P(InessäTest, BordersAreInclusive)
{
    Scene scene;
    const PointCase c = GetParam();
    EXPECT_EQ(inessä(c.x, c.y, *scene.Planeetta(0)), c.inside) << c.x << "," << c.y;
}

// The four outside points lie one pixel past the right, bottom, left and top border in turn, with
// the other coordinate well inside, so a failure points to a single border.
INSTANTIATE_TEST_SUITE_P(Points, InessäTest,
                         testing::Values(PointCase{312, 240, true}, PointCase{367, 295, true},
                                         PointCase{367, 260, true}, PointCase{340, 295, true},
                                         PointCase{368, 260, false}, PointCase{340, 296, false},
                                         PointCase{311, 260, false}, PointCase{340, 239, false},
                                         PointCase{366.5f, 294.5f, true}));

// The far edges 10 + 2 = 12 and 11 + 2 = 13 still count, which gives three whole values per axis
// and 3 × 3 = 9 points. The scan reaches at least one pixel past every side, so a box that is too
// large shows as well.
TEST(Inessä2Test, TwoByTwoBoxTakesThreeByThreeWholePixels)
{
    int accepted = 0;
    for (int y = 8; y <= 14; ++y)
        for (int x = 8; x <= 14; ++x)
            if (inessä2(static_cast<float>(x), static_cast<float>(y), 10, 11, 2, 2)) {
                ++accepted;
                EXPECT_TRUE(x >= 10 && x <= 12 && y >= 11 && y <= 13) << x << "," << y;
            }
    EXPECT_EQ(accepted, 9);
}

TEST(Inessä2Test, FarEdgeIsA32BitSum)
{
    // 0.1f + 0.2f rounds up to 0.3f in 32 bits; the exact sum lies just below 0.3f.
    EXPECT_TRUE(inessä2(0.3f, 0, 0.1f, 0, 0.2f, 1));
    EXPECT_TRUE(inessä2(0, 0.3f, 0, 0.1f, 1, 0.2f));
}

// The centre is put at (312 + 55, 240 + 55 / 2) = (367, 267.5); taking off half of the 9-pixel
// satellite gives (362.5, 263).
TEST(KohdistaSatelliittiTest, AngleZeroOnTheDesignedEarthIsTheLaunchPoint)
{
    Scene scene;
    scene.Öörth.moveAndSize({312, 240, 55, 55});
    KohdistaSatelliitti(scene);
    EXPECT_EQ(scene.Satelliitti.Left(), 362.5f);
    EXPECT_EQ(scene.Satelliitti.Top(), 263.0f);
    EXPECT_EQ(scene.Satelliitti.Width(), 9.0f);
    EXPECT_EQ(scene.Satelliitti.Height(), 9.0f);
}

// The box is not square, so mixing up the half width and half height would show: the centre
// belongs at x = 100 + 40 / 2 = 120 and y = 200 + 60 = 260.
TEST(KohdistaSatelliittiTest, QuarterTurnPutsTheCentreOnTheBottomOfTheRim)
{
    Scene scene;
    scene.Öörth.moveAndSize({100, 200, 40, 60});
    scene.LaukaisuKulma = static_cast<float>(std::numbers::pi / 2);
    KohdistaSatelliitti(scene);
    EXPECT_NEAR(scene.Satelliitti.Left() + 4.5, 120.0, 1e-4);
    EXPECT_NEAR(scene.Satelliitti.Top() + 4.5, 260.0, 1e-4);
}

TEST(KohdistaSatelliittiTest, FullAndNegativeTurnsMatchTheirEquivalentAngle)
{
    const double twoPi = 2 * std::numbers::pi;
    for (double angle : {0.0, 0.7, 2.0, 5.5}) {
        Scene reference;
        reference.LaukaisuKulma = static_cast<float>(angle);
        KohdistaSatelliitti(reference);
        for (double equivalent : {angle + twoPi, angle - twoPi}) {
            Scene scene;
            scene.LaukaisuKulma = static_cast<float>(equivalent);
            KohdistaSatelliitti(scene);
            // A float holds angle ± 2π only approximately, so the positions agree closely but not
            // bit for bit.
            EXPECT_NEAR(scene.Satelliitti.Left(), reference.Satelliitti.Left(), 1e-3) << equivalent;
            EXPECT_NEAR(scene.Satelliitti.Top(), reference.Satelliitti.Top(), 1e-3) << equivalent;
        }
    }
}

TEST(KohdistaSatelliittiTest, UsesTheSatellitesOwnSize)
{
    Scene scene;
    scene.Satelliitti.moveAndSize({0, 0, 20, 10});
    KohdistaSatelliitti(scene);
    // Centre at (L + W, T + H / 2) of the Earth picture's design box (312, 248, 48, 48).
    EXPECT_EQ(scene.Satelliitti.Left(), 360.0f - 10);
    EXPECT_EQ(scene.Satelliitti.Top(), 272.0f - 5);
}

// Records every change, to tell an assignment of an equal value from none.
struct ChangeCounter : DamageListener {
    int changes = 0;
    void changed(Layer, const Box&) override { ++changes; }
};

TEST(KohdistaTest, FitsTheMarkerToThePlanet)
{
    Scene scene;
    Shape* p = scene.createPlanet();
    p->moveAndSize({10.25f, 20.5f, 30.75f, 40});
    Kohdista(scene, *p);
    EXPECT_EQ(scene.Kohdistin.box(), (Box{10.25f, 20.5f, 30.75f, 40}));
    EXPECT_FALSE(scene.Kohdistin.shown()) << "visibility is not touched";
}

TEST(KohdistaTest, AssignsOnlyWhatDiffers)
{
    Scene scene;
    Shape* p = scene.createPlanet();
    p->moveAndSize({1, 2, 3, 4});
    // A hidden shape reports no changes, so the marker must be shown for the counts below to mean
    // anything.
    scene.Kohdistin.setShown(true);
    Kohdista(scene, *p);

    ChangeCounter counter;
    scene.attach(&counter);
    Kohdista(scene, *p);
    EXPECT_EQ(counter.changes, 0);

    p->setWidth(9);
    counter.changes = 0;
    Kohdista(scene, *p);
    EXPECT_EQ(counter.changes, 2) << "one assignment: the old box and the new box are repainted";
}

}  // namespace
}  // namespace lumiva
