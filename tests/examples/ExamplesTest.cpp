/*
 * Checks the example worlds in two ways: each stored world file must match, byte for byte, what
 * its description encodes to, and each listed example must fly as claimed. A description is read
 * into a `World`, flown without a window by `flyHeadless`, and the resulting path is handed to
 * that example's `Claim`, which measures it with `closestApproach` and `turnsAround`. The last
 * test covers the description reader by itself, with bad input and one good text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <set>
#include <string>

#include "examples/ExampleText.h"
#include "examples/HeadlessFlight.h"

namespace lumiva {
namespace {

namespace fs = std::filesystem;
const fs::path examples = LUMIVA_EXAMPLES;

// About the window the examples are made for: a 1280 x 1024 screen less the window manager's title bar.
constexpr float width = 1280;
constexpr float height = 1005;

// Binary mode keeps the bytes as stored, which the comparison with `encodeWorld` depends on. A
// file that cannot be opened gives an empty string, not an error.
std::string text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Throws when the description does not parse, so callers can use the world without checking.
// GoogleTest reports the exception as a failure of the running test, with the name, line and
// reason in it.
World described(const std::string& name)
{
    const auto read = readDescription(text(examples / "descriptions" / (name + ".txt")));
    if (const auto* error = std::get_if<DescriptionError>(&read))
        throw std::runtime_error(name + ":" + std::to_string(error->line) + ": " + error->message);
    return std::get<World>(read);
}

struct Centre {
    float x, y, radius;
};
// The radius is the mean of half the width and half the height: a 40 by 50 box at (500, 600) gives
// centre (520, 625) and radius 90 / 4 = 22.5, between its half-sides 20 and 25.
Centre centreOf(const PlanetRecord& p)
{
    return {p.Left + p.Width / 2.0f, p.Top + p.Height / 2.0f, (p.Width + p.Height) / 4.0f};
}

// How close the path came to the planet's edge.
float closestApproach(const FlownPath& path, const PlanetRecord& planet)
{
    const Centre c = centreOf(planet);
    // Only the recorded points are measured, not the stretches between them. A point inside the
    // radius gives a negative distance, and an empty path leaves infinity, which passes any
    // "greater than" check.
    float closest = INFINITY;
    for (const auto& p : path.centres)
        closest = std::min(closest, std::hypot(p.x - c.x, p.y - c.y) - c.radius);
    return closest;
}

// Whole turns round the planet's centre, signed: positive clockwise on the screen.
double turnsAround(const FlownPath& path, const PlanetRecord& planet)
{
    const Centre c = centreOf(planet);
    double sum = 0;
    for (std::size_t i = 1; i < path.centres.size(); ++i) {
        const double a0 = std::atan2(path.centres[i - 1].y - c.y, path.centres[i - 1].x - c.x);
        const double a1 = std::atan2(path.centres[i].y - c.y, path.centres[i].x - c.x);
        // `atan2` jumps by a whole turn at ±π, and `remainder` takes that jump out: from 3.1 to
        // -3.1 the raw difference is -6.2, but the step counted is about +0.083. This holds only
        // while each step covers less than half a turn. Screen y grows downwards, which is why a
        // rising angle is clockwise.
        sum += std::remainder(a1 - a0, 2 * std::numbers::pi);
    }
    return sum / (2 * std::numbers::pi);
}

// The world files in the repository are exactly what their descriptions make, and each has one.
TEST(Examples, WorldFilesAreWhatTheirDescriptionsMake)
{
    std::set<std::string> worlds, descriptions;
    for (const auto& e : fs::directory_iterator(examples / "worlds")) worlds.insert(e.path().stem().string());
    for (const auto& e : fs::directory_iterator(examples / "descriptions"))
        descriptions.insert(e.path().stem().string());
    // Comparing the sets catches a file without its partner on either side. Two empty directories
    // would also be equal, hence the minimum below.
    EXPECT_EQ(worlds, descriptions);
    EXPECT_GE(worlds.size(), 5u);
    for (const std::string& name : descriptions) {
        // A new scene for each name, so that nothing from the previous world can end up in the
        // encoded bytes.
        Scene scene;
        applyWorld(described(name), scene);
        const std::vector<std::uint8_t> made = encodeWorld(scene);
        const std::string file = text(examples / "worlds" / (name + ".dat"));
        EXPECT_EQ(std::string(made.begin(), made.end()), file) << name << ": run scripts/examples.sh";
    }
}

// The name is both the stem of the description file and the source of the test's name, so renaming
// an example means changing it here too.
struct Claim {
    std::string name;
    std::function<void(const World&, const FlownPath&)> holds;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of `Claim`.
void PrintTo(const Claim& c, std::ostream* out)
{
    *out << c.name;
}

class EveryExample : public testing::TestWithParam<Claim> {};

// Each example, flown with the program's own frame step, does what its description says.
TEST_P(EveryExample, FliesAsItsDescriptionSays)
{
    const World world = described(GetParam().name);
    GetParam().holds(world, flyHeadless(world, width, height, 3000));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, EveryExample,
    testing::Values(Claim{"1-kiertorata",
                          [](const World& w, const FlownPath& path) {
                              EXPECT_FALSE(path.leftAfter) << "an orbit stays";
                              EXPECT_GT(turnsAround(path, w.planets[1]), 6) << "clockwise, round after round";
                              const Centre c = centreOf(w.planets[1]);
                              for (const auto& p : path.centres) {
                                  // An assertion, so that a wrong orbit stops at its first bad
                                  // point and does not report every later one as well.
                                  ASSERT_NEAR(std::hypot(p.x - c.x, p.y - c.y), 352, 6) << "a circle";
                              }
                          }},
                    Claim{"2-linko",
                          [](const World& w, const FlownPath& path) {
                              // Must be fatal, because the next line dereferences `leftAfter`.
                              ASSERT_TRUE(path.leftAfter);
                              EXPECT_LT(*path.leftAfter, 300);
                              EXPECT_LT(closestApproach(path, w.planets[1]), 60) << "close by the planet";
                              EXPECT_GT(closestApproach(path, w.planets[1]), 20);
                              // Launched to the right, it leaves the window going left and up.
                              const auto& last = path.centres.back();
                              // The last two points give the direction of the final step, so the
                              // path must hold at least two.
                              const auto& before = path.centres[path.centres.size() - 2];
                              EXPECT_LT(last.x - before.x, 0);
                              EXPECT_LT(last.y - before.y, 0);
                              EXPECT_LT(turnsAround(path, w.planets[1]), -0.5)
                                  << "more than half way round it";
                          }},
                    Claim{"3-kahdeksikko",
                          [](const World& w, const FlownPath& path) {
                              EXPECT_FALSE(path.leftAfter);
                              const double left = turnsAround(path, w.planets[1]);
                              const double right = turnsAround(path, w.planets[2]);
                              // The product is negative only when the signs differ; the two checks
                              // below then demand more than five turns round each planet.
                              EXPECT_LT(left * right, 0) << "round the two in opposite senses";
                              EXPECT_GT(std::abs(left), 5);
                              EXPECT_GT(std::abs(right), 5);
                              EXPECT_GT(closestApproach(path, w.planets[1]), 15);
                              EXPECT_GT(closestApproach(path, w.planets[2]), 15);
                          }},
                    Claim{"4-tungos",
                          [](const World& w, const FlownPath& path) {
                              ASSERT_TRUE(path.leftAfter);
                              EXPECT_GT(path.centres.back().x, width - 20) << "out at the right edge";
                              // Starts at 1, so the distance to planet 0 is not checked, here or
                              // for the misses below.
                              for (std::size_t i = 1; i < w.planets.size(); ++i)
                                  EXPECT_GT(closestApproach(path, w.planets[i]), 10)
                                      << "clear of planet " << i;
                              // Half a degree either way does not get through.
                              for (float turn : {-0.5f, 0.5f}) {
                                  World other = w;
                                  // The angle is in radians: half a degree is 0.5 * π / 180, about
                                  // 0.0087. The change is made to a copy, so both turns start from
                                  // the described angle.
                                  other.LaukaisuKulma += turn * std::numbers::pi_v<float> / 180;
                                  const FlownPath miss = flyHeadless(other, width, height, 3000);
                                  float closest = INFINITY;
                                  for (std::size_t i = 1; i < w.planets.size(); ++i)
                                      closest = std::min(closest, closestApproach(miss, w.planets[i]));
                                  // Either failure will do: coming within 10 of a planet's edge,
                                  // the clearance the described flight must keep, or ending short
                                  // of x = 1260.
                                  EXPECT_TRUE(closest < 10 || miss.centres.back().x < width - 20) << turn;
                              }
                          }},
                    Claim{"5-vaikea",
                          [](const World& w, const FlownPath& path) {
                              ASSERT_TRUE(path.leftAfter);
                              EXPECT_GT(*path.leftAfter, 25 * 20) << "a long tour";
                              for (std::size_t i = 1; i < w.planets.size(); ++i) {
                                  EXPECT_LT(closestApproach(path, w.planets[i]), 80) << "visits planet " << i;
                                  EXPECT_GT(closestApproach(path, w.planets[i]), 10)
                                      << "clear of planet " << i;
                              }
                          }}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest does not accept a hyphen in a test name, so "1-kiertorata" becomes
        // "kiertorata". Without a hyphen, `npos + 1` wraps to 0 and the whole name is kept. The
        // results must differ from each other.
        return name.substr(name.find('-') + 1);
    });

TEST(ExampleDescriptions, BadLinesAreRefusedWithTheirLineAndReason)
{
    const std::string good = "voima 5\nkulma 90\nmaa ei\nplaneetta 1 2 3 4 102030\n";
    struct Case {
        std::string text;
        int line;
        std::string says;
    };
    for (const Case& c : {
             Case{"voima viisi\n", 1, "voima"},
             Case{"voima 5\nvoima 6\n", 2, "jo annettu"},
             Case{"kulma 361\n", 1, "0 ja 360"},
             Case{"\n# huomautus\nmaa ehkä\n", 3, "kyllä tai ei"},
             Case{"planeetta 1 2 3\n", 1, "planeetta"},
             Case{"planeetta 1 2 -3 4 102030\n", 1, "ei-negatiivisia"},
             Case{"planeetta 1 2 3 4 10203G\n", 1, "RRGGBB"},
             Case{"tähti 1\n", 1, "tähti"},
             Case{"voima 5\nkulma 90\n", 2, "maa"},
             Case{"voima 5\nkulma 90\nmaa ei\n", 3, "maan planeetta"},
         }) {
        const auto read = readDescription(c.text);
        const auto* error = std::get_if<DescriptionError>(&read);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
    }

    const auto read = readDescription(good);
    ASSERT_TRUE(std::holds_alternative<World>(read));
    const World& w = std::get<World>(read);
    // The text gives the colour as RRGGBB, but the record holds red in the lowest byte: 102030
    // becomes 0x00302010.
    EXPECT_EQ(w.planets, (std::vector<PlanetRecord>{{1, 2, 3, 4, 0x00302010}}));
    // atan(1) is π / 4, so 90 degrees gives π / 2. The comparison is exact: the angle must equal
    // this product worked out in double and rounded once to float.
    EXPECT_EQ(w.LaukaisuKulma, static_cast<float>(std::atan(1.0) * 90 / 45));
}

}  // namespace
}  // namespace lumiva
