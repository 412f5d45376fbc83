/*
 * Checks the commands that add, delete, recolour and clear planets. They take their input from the
 * scene, the last recorded pointer position for a new planet and Valittu for the one to delete or
 * recolour, and ask the toolkit for random numbers and dialog answers. Each test queues those
 * answers in the fake toolkit beforehand, runs the command and then compares the planets, the
 * marker and what the toolkit was asked. Planet 0, the Earth's, must survive both deleting and
 * clearing.
 */
#include <gtest/gtest.h>

#include "editing/PlanetCommands.h"
#include "tests/editing/EditingFixture.h"

namespace lumiva {
namespace {

// The size comes from the planet with the highest index, here planet 0 with 55 by 55. The draws
// 0.5, 0.25 and 0 give 128 + 64 * 256 = 16512.
TEST_F(EditingFixture, NewPlanetBesideTheEarthAloneTakesItsSizeAndSitsAtThePointer)
{
    scene.HiiriX = 400.5f;
    scene.HiiriY = 300;
    toolkit.randoms = {0.5f, 0.25f, 0.0f};
    UusiPlaneettaClick(scene, toolkit);
    ASSERT_EQ(scene.upperBound(), 1);
    EXPECT_EQ(planet(1).box(), (Box{400.5f, 300, 55, 55}));
    EXPECT_EQ(planet(1).fill(), 16512u) << "red 128, green 64, blue 0";
    EXPECT_TRUE(planet(1).shown());
    EXPECT_EQ(scene.Kohdistin.box(), planet(1).box());
    EXPECT_FALSE(scene.Kohdistin.shown()) << "the marker is fitted, not shown";
    EXPECT_EQ(planet(0).box(), (Box{312, 240, 55, 55}));
}

// The size is that of planet 3, the highest, and not of planet 2, which Valittu names. The command
// leaves Valittu and the grip alone, so the new planet does not become the selected one.
TEST_F(EditingFixture, NewPlanetTakesTheSizeOfTheHighestAndLeavesTheSelection)
{
    addPlanet({10, 10, 5, 6});
    addPlanet({20, 20, 7, 8});
    addPlanet({30, 30, 9, 11});
    scene.Valittu = 2;
    scene.RaahausTila = 5;
    scene.HiiriX = 50;
    scene.HiiriY = -7;
    UusiPlaneettaClick(scene, toolkit);
    ASSERT_EQ(scene.upperBound(), 4);
    EXPECT_EQ(planet(4).box(), (Box{50, -7, 9, 11}));
    EXPECT_EQ(scene.Valittu, 2);
    EXPECT_EQ(scene.RaahausTila, 5);
    EXPECT_EQ(scene.HiiriX, 50);
}

// Three draws from 0 up to 1 and the colour they must make: each is multiplied by 255 and rounded,
// with red in the lowest byte, green times 256 and blue times 65536.
struct DrawCase {
    const char* name;
    float red, green, blue;
    Colour colour;
};

class NewPlanetColourTest : public EditingFixture, public testing::WithParamInterface<DrawCase> {};

TEST_P(NewPlanetColourTest, ThreeDrawsInOrderRoundedHalfToEven)
{
    const DrawCase& c = GetParam();
    // The fourth number is there to be left over; a command that drew once too often would use it
    // up.
    toolkit.randoms = {c.red, c.green, c.blue, 0.75f};
    UusiPlaneettaClick(scene, toolkit);
    EXPECT_EQ(planet(1).fill(), c.colour);
    EXPECT_EQ(toolkit.randoms.size(), 1u) << "exactly three draws";
}

// In the last case 0.1 * 255 = 25.5 goes to 26 and 0.2 * 255 is 51. A draw just under 1 still
// reaches 255, since 254.99997 rounds up.
INSTANTIATE_TEST_SUITE_P(
    Draws, NewPlanetColourTest,
    testing::Values(DrawCase{"HalfRoundsToEven", 0.5f, 0.25f, 0, 16512},  // 127.5 -> 128, 63.75 -> 64
                    DrawCase{"BlueIsTheThirdDraw", 0, 0, 0.5f, 128u * 65536},
                    DrawCase{"GreenIsTheSecond", 0, 0.5f, 0, 128u * 256},
                    DrawCase{"JustBelowTheLastHalf", 0.998f, 0, 0, 254},  // 254.49
                    DrawCase{"NearlyOneIsFull", 0.9999999f, 0.9999999f, 0.9999999f, 0x00FFFFFF},
                    DrawCase{"ExactProducts", 1.0f / 255, 0.1f, 0.2f, 1 + 256 * 26 + 65536 * 51}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// Indexes run from 0, so a highest index of 32767 means 32768 planets. The command must stop
// before it draws a colour or fits the marker, which is why both are given values that would show
// a change.
TEST_F(EditingFixture, NewPlanetAtTheHighestIndexDoesNothing)
{
    while (scene.upperBound() < Scene::maxPlanetIndex) scene.createPlanet();
    scene.Kohdistin.moveAndSize({1, 2, 3, 4});
    toolkit.randoms = {0.5f, 0.5f, 0.5f};
    UusiPlaneettaClick(scene, toolkit);
    EXPECT_EQ(scene.upperBound(), 32767);
    EXPECT_EQ(scene.count(), 32768);
    EXPECT_EQ(toolkit.randoms.size(), 3u) << "no colour is drawn";
    EXPECT_EQ(scene.Kohdistin.box(), (Box{1, 2, 3, 4}));
}

// Planets 0 to 4, each with a box and colour of its own.
class DeleteTest : public EditingFixture {
protected:
    // The marker gets a box that no planet has, so that a command moving it would be noticed.
    void SetUp() override
    {
        for (int i = 1; i <= 4; ++i) addPlanet(boxOf(i), colourOf(i));
        scene.Kohdistin.moveAndSize({1, 2, 3, 4});
    }
    // Differs from planet to planet in all four numbers, so a shift that missed one would show:
    // planet 2 has 21, 40.5, 5, 6. The products are exact as floats and can be compared for
    // equality.
    static Box boxOf(int i) { return {10.5f * i, 20.25f * i, 3.0f + i, 4.0f + i}; }
    static Colour colourOf(int i) { return 0x00010203u * static_cast<Colour>(i); }
    // Expects at `index` the box and colour that planet `original` was given in SetUp; the two
    // differ once a deletion has moved planets down.
    void expectPlanetHasTheLookOf(int index, int original)
    {
        EXPECT_EQ(planet(index).box(), boxOf(original)) << index;
        EXPECT_EQ(planet(index).fill(), colourOf(original)) << index;
    }
    void expectUnchanged()
    {
        EXPECT_EQ(scene.upperBound(), 4);
        for (int i = 1; i <= 4; ++i) expectPlanetHasTheLookOf(i, i);
        EXPECT_EQ(planet(0).box(), (Box{312, 240, 55, 55}));
    }
};

// Planets 3 and 4 become 2 and 3, box and colour together. Valittu keeps the number 2 and so now
// names what was planet 3.
TEST_F(DeleteTest, InTheMiddleMovesTheOnesAboveDown)
{
    scene.Valittu = 2;
    PoistaMenuClick(scene, toolkit);
    ASSERT_EQ(scene.upperBound(), 3);
    expectPlanetHasTheLookOf(1, 1);
    expectPlanetHasTheLookOf(2, 3);
    expectPlanetHasTheLookOf(3, 4);
    EXPECT_EQ(planet(0).box(), (Box{312, 240, 55, 55}));
    EXPECT_EQ(scene.Kohdistin.box(), (Box{1, 2, 3, 4})) << "the marker stays until the pointer moves";
    EXPECT_EQ(scene.Valittu, 2);
}

TEST_F(DeleteTest, AtTheTopMovesNothing)
{
    scene.Valittu = 4;
    PoistaMenuClick(scene, toolkit);
    ASSERT_EQ(scene.upperBound(), 3);
    for (int i = 1; i <= 3; ++i) expectPlanetHasTheLookOf(i, i);
}

TEST_F(DeleteTest, TheFirstPlanetAboveTheEarth)
{
    scene.Valittu = 1;
    PoistaMenuClick(scene, toolkit);
    ASSERT_EQ(scene.upperBound(), 3);
    for (int i = 1; i <= 3; ++i) expectPlanetHasTheLookOf(i, i + 1);
}

// 5 is just past the highest index, 4, and -1 lies below the lowest. One scene serves all three
// values because each call must leave it as it was.
TEST_F(DeleteTest, ValittuNamingNoPlanetDeletesNone)
{
    for (std::int16_t stale : {std::int16_t{5}, std::int16_t{200}, std::int16_t{-1}}) {
        scene.Valittu = stale;
        PoistaMenuClick(scene, toolkit);
        expectUnchanged();
    }
}

// Index 0 names an existing planet, so a range check alone would let it through; it needs a
// refusal of its own.
TEST_F(DeleteTest, TheEarthsBodyIsNeverDeleted)
{
    scene.Valittu = 0;
    PoistaMenuClick(scene, toolkit);
    expectUnchanged();
}

// The dialog starts from the planet's present colour, so the second request must carry the first
// answer, 0x00ABCDEF, and not the colour the planet was created with.
TEST_F(EditingFixture, RecolourOpensOnThePlanetsColourAndTakesTheChoice)
{
    addPlanet({10, 10, 5, 5}, 0x00123456);
    scene.Valittu = 1;
    toolkit.colourAnswers = {Colour{0x00ABCDEF}, Colour{0x00000001}};
    VäritäClick(scene, toolkit);
    EXPECT_EQ(planet(1).fill(), 0x00ABCDEFu);
    VäritäClick(scene, toolkit);
    EXPECT_EQ(planet(1).fill(), 0x00000001u);
    EXPECT_EQ(toolkit.colourRequests, (std::vector<Colour>{0x00123456, 0x00ABCDEF}));
}

// An empty answer stands for a cancelled dialog; the single request shows that the dialog did
// open.
TEST_F(EditingFixture, RecolourCancelledChangesNothing)
{
    addPlanet({10, 10, 5, 5}, 0x00123456);
    scene.Valittu = 1;
    toolkit.colourAnswers = {std::nullopt};
    VäritäClick(scene, toolkit);
    EXPECT_EQ(planet(1).fill(), 0x00123456u);
    EXPECT_EQ(toolkit.colourRequests.size(), 1u);
}

TEST_F(EditingFixture, RecolourWithValittuNamingNoPlanetOpensNothing)
{
    addPlanet({10, 10, 5, 5}, 0x00123456);
    scene.Valittu = 2;
    VäritäClick(scene, toolkit);  // the fake would throw if a dialog asked for an answer
    EXPECT_TRUE(toolkit.colourRequests.empty());
    EXPECT_EQ(planet(1).fill(), 0x00123456u);
}

// Planet 1 disappears while the dialog is open, so the command may not rely on a planet it looked
// up beforehand. The chosen colour must then be dropped and not land on planet 0.
TEST_F(EditingFixture, RecolourSurvivesPlanetsChangingDuringTheDialog)
{
    addPlanet({10, 10, 5, 5}, 0x00123456);
    scene.Valittu = 1;
    toolkit.duringModal = [&] { scene.removePlanetsFrom(1); };
    toolkit.colourAnswers = {Colour{0x00ABCDEF}};
    VäritäClick(scene, toolkit);
    EXPECT_EQ(scene.count(), 1);
    EXPECT_EQ(planet(0).fill(), Scene::earthBlue);
}

class RemoveAllTest : public EditingFixture {
protected:
    void SetUp() override
    {
        for (int i = 1; i <= 5; ++i) addPlanet({10.0f * i, 10, 5, 5});
    }
};

// The question is asked once, with No as its default, so that a careless Enter removes nothing.
// Planet 0 keeps its box and its colour.
TEST_F(RemoveAllTest, YesLeavesTheEarthsBodyAlone)
{
    toolkit.yesNoAnswers = {true};
    TeekooClick(scene, toolkit);
    EXPECT_EQ(toolkit.questions, (std::vector<std::string>{"Varmana teekoo kaikki planut?"}));
    EXPECT_EQ(toolkit.questionDefaults, (std::vector<Answer>{Answer::No}));
    EXPECT_EQ(scene.count(), 1);
    EXPECT_EQ(planet(0).box(), (Box{312, 240, 55, 55}));
    EXPECT_EQ(planet(0).fill(), Scene::earthBlue);
}

TEST_F(RemoveAllTest, NoChangesNothing)
{
    toolkit.yesNoAnswers = {false};
    TeekooClick(scene, toolkit);
    // The five planets from SetUp and planet 0.
    ASSERT_EQ(scene.count(), 6);
    EXPECT_EQ(planet(5).box(), (Box{50, 10, 5, 5}));
}

// The question comes even when there is nothing to remove, and a Yes still leaves planet 0 in
// place.
TEST_F(EditingFixture, RemoveAllWithTheEarthAloneRemovesNothing)
{
    toolkit.yesNoAnswers = {true};
    TeekooClick(scene, toolkit);
    EXPECT_EQ(scene.count(), 1);
    EXPECT_EQ(toolkit.questions.size(), 1u);
}

}  // namespace
}  // namespace lumiva
