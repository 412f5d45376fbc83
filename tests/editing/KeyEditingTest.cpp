#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EditingFixture.h"
#include "editing/KeyEditing.h"
#include "scene/Operations.h"

namespace lumiva {
namespace {

using Key = KeyPress::Key;
using Kind = KeyAction::Kind;

// The keyboard table: which key, with which modifiers, does what.
struct TableCase {
    const char* name;
    KeyPress press;
    std::optional<KeyAction> action;
};

void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeyTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(KeyTableTest, EachKeyHasItsAction)
{
    const TableCase& c = GetParam();
    const std::optional<KeyAction> got = keyActionFor(c.press);
    ASSERT_EQ(got.has_value(), c.action.has_value());
    if (!got) return;
    EXPECT_EQ(got->kind, c.action->kind);
    EXPECT_EQ(got->dx, c.action->dx);
    EXPECT_EQ(got->dy, c.action->dy);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    testing::Values(TableCase{"Tab", {Key::Tab}, KeyAction{Kind::ChooseNext}},
                    TableCase{"ShiftTab", {Key::Tab, false, true}, KeyAction{Kind::ChoosePrevious}},
                    TableCase{"Escape", {Key::Escape}, KeyAction{Kind::ChooseNone}},
                    TableCase{"Left", {Key::Left}, KeyAction{Kind::Move, -1, 0}},
                    TableCase{"ShiftRight", {Key::Right, false, true}, KeyAction{Kind::Move, 10, 0}},
                    TableCase{"Up", {Key::Up}, KeyAction{Kind::Move, 0, -1}},
                    TableCase{"ShiftDown", {Key::Down, false, true}, KeyAction{Kind::Move, 0, 10}},
                    TableCase{"Plus", {Key::Plus}, KeyAction{Kind::Grow, 1}},
                    TableCase{"ShiftPlus", {Key::Plus, false, true}, KeyAction{Kind::Grow, 10}},
                    TableCase{"Minus", {Key::Minus}, KeyAction{Kind::Grow, -1}},
                    TableCase{"ShiftMinus", {Key::Minus, false, true}, KeyAction{Kind::Grow, -10}},
                    TableCase{"Delete", {Key::Delete}, KeyAction{Kind::Delete}},
                    // With Ctrl the keys are none of these: Ctrl+Z and its kind belong to the history.
                    TableCase{"CtrlLeft", {Key::Left, true}, std::nullopt},
                    TableCase{"CtrlTab", {Key::Tab, true}, std::nullopt},
                    TableCase{"J", {Key::J}, std::nullopt}, TableCase{"Other", {Key::Other}, std::nullopt}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

class KeyChoiceTest : public EditingFixture {
protected:
    KeyChoiceTest()
    {
        scene.Planeetta(0)->moveAndSize({312, 240, 55, 55});
        scene.Öörth.moveAndSize({312, 240, 55, 55});
        addPlanet({100, 100, 40, 30});
        addPlanet({500, 400, 20, 20});
    }
    bool take(Kind kind, float dx = 0, float dy = 0) { return keys.take(KeyAction{kind, dx, dy}, scene, toolkit); }

    KeyChoice keys;
};

// Tab goes round the planets in index order from the Earth's, Shift+Tab the other way; each shows the
// marker on its planet as a hover would, and leaves no grip for a drag. Escape chooses none.
TEST_F(KeyChoiceTest, TabAndShiftTabGoRoundThePlanetsAndEscapeChoosesNone)
{
    const struct {
        Kind kind;
        std::optional<int> chosen;
    } steps[] = {
        {Kind::ChooseNext, 0},     {Kind::ChooseNext, 1},     {Kind::ChooseNext, 2}, {Kind::ChooseNext, 0},
        {Kind::ChoosePrevious, 2}, {Kind::ChoosePrevious, 1}, {Kind::ChooseNone, {}}, {Kind::ChoosePrevious, 2},
    };
    scene.RaahausTila = 5;
    for (const auto& step : steps) {
        EXPECT_FALSE(take(step.kind)) << "choosing changes no world";
        ASSERT_EQ(keys.chosen(scene), step.chosen);
        EXPECT_EQ(scene.Kohdistin.shown(), step.chosen.has_value());
        if (!step.chosen) continue;
        EXPECT_EQ(scene.Valittu, *step.chosen);
        EXPECT_EQ(scene.Kohdistin.box(), scene.Planeetta(*step.chosen)->box());
        EXPECT_EQ(scene.RaahausTila, 0);
    }
}

// Before a key chooses a planet, the keys that act on one change nothing: not the planets, not the marker.
TEST_F(KeyChoiceTest, WithNothingChosenTheEditingKeysChangeNothing)
{
    scene.Kohdistin.setShown(true);
    scene.Valittu = 1;
    for (Kind kind : {Kind::Move, Kind::Grow, Kind::Delete, Kind::ChooseNone}) EXPECT_FALSE(take(kind, 10, 10));
    EXPECT_EQ(planet(1).box(), (Box{100, 100, 40, 30}));
    EXPECT_EQ(scene.count(), 3);
    EXPECT_TRUE(scene.Kohdistin.shown());
}

// The arrows move the chosen planet and the marker with it; plus and minus change its size about its
// centre, a size that would go below nothing stopping at nothing, at the centre.
TEST_F(KeyChoiceTest, MovesAndResizesKeepTheMarkerOnThePlanet)
{
    take(Kind::ChooseNext);
    take(Kind::ChooseNext);  // planet 1
    const struct {
        Kind kind;
        float dx, dy;
        Box after;
    } steps[] = {
        {Kind::Move, 1, 0, {101, 100, 40, 30}},  {Kind::Move, 0, -10, {101, 90, 40, 30}},
        {Kind::Grow, 1, 0, {100, 89, 42, 32}},   {Kind::Grow, -10, 0, {110, 99, 22, 12}},
        {Kind::Grow, -10, 0, {120, 105, 2, 0}},  {Kind::Grow, -10, 0, {121, 105, 0, 0}},
        {Kind::Grow, 10, 0, {111, 95, 20, 20}},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(take(step.kind, step.dx, step.dy));
        EXPECT_EQ(planet(1).box(), step.after);
        EXPECT_EQ(scene.Kohdistin.box(), step.after);
    }
}

// The Earth's planet carries the Earth picture, and the satellite while no flight runs, as a drag does.
TEST_F(KeyChoiceTest, TheEarthsPlanetCarriesTheEarthAndTheSatellite)
{
    take(Kind::ChooseNext);
    take(Kind::Move, 10, 0);
    take(Kind::Grow, 1, 0);
    EXPECT_EQ(scene.Öörth.box(), (Box{321, 239, 57, 57}));
    EXPECT_EQ(scene.Öörth.box(), planet(0).box());
    const Box satellite = scene.Satelliitti.box();
    KohdistaSatelliitti(scene);
    EXPECT_EQ(scene.Satelliitti.box(), satellite) << "the satellite waits on the moved Earth's rim";

    scene.checked.KäyntiinSeis = true;
    scene.Satelliitti.move(5, 5);
    take(Kind::Move, 0, 10);
    EXPECT_EQ(scene.Öörth.box(), planet(0).box());
    EXPECT_EQ(scene.Satelliitti.Left(), 5) << "a flight keeps its satellite";
}

// Delete deletes the chosen planet as "Poista" does, the planets above moving down, and chooses none; the
// Earth's planet it never deletes.
TEST_F(KeyChoiceTest, DeleteDeletesTheChosenPlanetButNeverTheEarths)
{
    take(Kind::ChooseNext);
    EXPECT_FALSE(take(Kind::Delete));
    EXPECT_EQ(scene.count(), 3);
    EXPECT_EQ(keys.chosen(scene), 0);

    take(Kind::ChooseNext);
    EXPECT_TRUE(take(Kind::Delete));
    ASSERT_EQ(scene.count(), 2);
    EXPECT_EQ(planet(1).box(), (Box{500, 400, 20, 20}));
    EXPECT_EQ(keys.chosen(scene), std::nullopt);
    EXPECT_FALSE(scene.Kohdistin.shown());
}

// A chosen planet that a menu command or an undo removed is chosen no more; the next Tab starts again.
TEST_F(KeyChoiceTest, AChosenPlanetThatIsGoneIsChosenNoMore)
{
    take(Kind::ChoosePrevious);
    ASSERT_EQ(keys.chosen(scene), 2);
    scene.removeLastPlanet();
    EXPECT_EQ(keys.chosen(scene), std::nullopt);
    EXPECT_FALSE(take(Kind::Move, 1, 0));
    keys.showAgain(scene);
    EXPECT_FALSE(scene.Kohdistin.shown());
    take(Kind::ChooseNext);
    EXPECT_EQ(keys.chosen(scene), 0);
}

}  // namespace
}  // namespace lumiva
