#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flight/Flight.h"
#include "flight/FrameStep.h"
#include "scene/Operations.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

// The flight against the paths that an independent model of it (golden/model.py, Python with numpy's
// 32-bit floats) works out for a handful of scenes: the flight loop itself and every path of the frame
// step that this processor runs, bit for bit at every frame. The model writes its scenes and paths into
// the folder that LUMIVA_GOLDEN_PATHS names when the tests run, and checks them against the hashes kept
// with it.

struct State {
    float Left, Top, NopeusX, NopeusY;
};

struct GoldenScene {
    std::string name;
    float SW = 0, SH = 0;
    Box earth{};
    float satelliteWidth = 0, satelliteHeight = 0;
    float angle = 0;
    std::int32_t power = 0;
    bool earthPulls = false;
    int frames = 0;
    std::vector<Box> planets;
    /// At launch, then after every frame's move.
    std::vector<State> path;
};

float hexFloat(std::istream& in)
{
    std::string word;
    in >> word;
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    if (word.empty() || *end != '\0') throw std::runtime_error("not a hex float: \"" + word + "\"");
    return value;
}

Box boxFrom(std::istream& in)
{
    Box b;
    b.Left = hexFloat(in);
    b.Top = hexFloat(in);
    b.Width = hexFloat(in);
    b.Height = hexFloat(in);
    return b;
}

GoldenScene read(const std::filesystem::path& sceneFile)
{
    GoldenScene g;
    g.name = sceneFile.stem().string();
    std::ifstream scene(sceneFile);
    for (std::string line; std::getline(scene, line);) {
        std::istringstream in(line);
        std::string item;
        in >> item;
        if (item == "window") {
            g.SW = hexFloat(in);
            g.SH = hexFloat(in);
        } else if (item == "earth") {
            g.earth = boxFrom(in);
        } else if (item == "satellite") {
            g.satelliteWidth = hexFloat(in);
            g.satelliteHeight = hexFloat(in);
        } else if (item == "angle") {
            g.angle = hexFloat(in);
        } else if (item == "power") {
            in >> g.power;
        } else if (item == "earthPulls") {
            in >> g.earthPulls;
        } else if (item == "frames") {
            in >> g.frames;
        } else if (item == "planet") {
            g.planets.push_back(boxFrom(in));
        } else {
            throw std::runtime_error(g.name + ": unknown item \"" + item + "\"");
        }
    }
    std::ifstream path(std::filesystem::path(sceneFile).replace_extension(".path"));
    for (std::string line; std::getline(path, line);) {
        std::istringstream in(line);
        const float left = hexFloat(in), top = hexFloat(in), vx = hexFloat(in), vy = hexFloat(in);
        g.path.push_back({left, top, vx, vy});
    }
    if (g.path.empty()) throw std::runtime_error(g.name + ": no path");
    return g;
}

std::vector<GoldenScene> goldenScenes()
{
    const char* folder = std::getenv("LUMIVA_GOLDEN_PATHS");
    if (!folder) throw std::runtime_error("LUMIVA_GOLDEN_PATHS names no folder of the model's paths");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".scene") files.push_back(entry.path());
    if (files.empty()) throw std::runtime_error(std::string("no scenes in ") + folder);
    std::sort(files.begin(), files.end());
    std::vector<GoldenScene> scenes;
    for (const auto& file : files) scenes.push_back(read(file));
    return scenes;
}

/// The scene as the window has it after loading the world: planet 0 and the Earth picture on the same
/// box, the satellite on the launch point; no pacing wait, so that a frame is one pump.
void setUp(Scene& s, const GoldenScene& g)
{
    s.Kuvanopeus = 0;
    s.Planeetta(0)->moveAndSize(g.earth);
    s.Öörth.moveAndSize(g.earth);
    for (const Box& b : g.planets) s.createPlanet()->moveAndSize(b);
    s.Satelliitti.setWidth(g.satelliteWidth);
    s.Satelliitti.setHeight(g.satelliteHeight);
    s.LaukaisuKulma = g.angle;
    s.LaukaisuVoima = g.power;
    s.checked.ÖörthiJoo = g.earthPulls;
    KohdistaSatelliitti(s);
}

State stateOf(const Scene& s)
{
    return {s.Satelliitti.Left(), s.Satelliitti.Top(), s.NopeusX, s.NopeusY};
}

bool sameBits(const State& a, const State& b)
{
    return std::bit_cast<std::uint32_t>(a.Left) == std::bit_cast<std::uint32_t>(b.Left) &&
           std::bit_cast<std::uint32_t>(a.Top) == std::bit_cast<std::uint32_t>(b.Top) &&
           std::bit_cast<std::uint32_t>(a.NopeusX) == std::bit_cast<std::uint32_t>(b.NopeusX) &&
           std::bit_cast<std::uint32_t>(a.NopeusY) == std::bit_cast<std::uint32_t>(b.NopeusY);
}

std::string hex(const State& s)
{
    char text[200];
    std::snprintf(text, sizeof text, "%a %a %a %a", static_cast<double>(s.Left), static_cast<double>(s.Top),
                  static_cast<double>(s.NopeusX), static_cast<double>(s.NopeusY));
    return text;
}

/// Where `flown` first parts from the model's path, if it does, or what it lacks or has too many.
void expectThePath(const std::string& what, const std::vector<State>& flown, const GoldenScene& g)
{
    const std::size_t common = std::min(flown.size(), g.path.size());
    for (std::size_t frame = 0; frame < common; ++frame) {
        if (!sameBits(flown[frame], g.path[frame])) {
            ADD_FAILURE() << what << ", scene " << g.name << ", frame " << frame
                          << ": Left, Top, NopeusX, NopeusY " << hex(flown[frame]) << " where the model has "
                          << hex(g.path[frame]);
            return;
        }
    }
    EXPECT_EQ(flown.size(), g.path.size()) << what << ", scene " << g.name << ": frames flown";
}

/// The fake toolkit, recording the satellite as the stop test reads the window's width after each move.
struct RecordingToolkit : FakeToolkit {
    float clientWidth() override
    {
        if (onStopTest) onStopTest();
        return FakeToolkit::clientWidth();
    }
    std::function<void()> onStopTest;
};

TEST(GoldenPathTest, FlightFollowsTheModelsPathBitForBit)
{
    for (const GoldenScene& g : goldenScenes()) {
        Scene scene;
        setUp(scene, g);
        RecordingToolkit toolkit;
        toolkit.width = g.SW;
        toolkit.height = g.SH;
        std::vector<State> flown;
        // The first pump comes after the launch, before the first frame's pull.
        toolkit.onPump = [&](int pump) {
            if (pump == 1) flown.push_back(stateOf(scene));
        };
        toolkit.onStopTest = [&] {
            if (static_cast<int>(flown.size()) > g.frames) return;
            flown.push_back(stateOf(scene));
            // Frames enough: a click stops the flight at the next frame's pump.
            if (static_cast<int>(flown.size()) > g.frames)
                toolkit.post([&] { KäyntiinSeisClick(scene, toolkit); });
        };
        KäyntiinSeisClick(scene, toolkit);
        EXPECT_FALSE(scene.checked.KäyntiinSeis) << g.name;
        expectThePath(std::string("flight on the ") + nameOf(chosenPath()) + " path", flown, g);
    }
}

TEST(GoldenPathTest, EveryPathTheProcessorRunsFollowsTheModelsPathBitForBit)
{
    const std::vector<GoldenScene> scenes = goldenScenes();
    for (PullPath path : allPullPaths) {
        if (!canRun(path)) continue;
        for (const GoldenScene& g : scenes) {
            Scene scene;
            setUp(scene, g);
            const State launch = g.path.front();
            scene.Satelliitti.move(launch.Left, launch.Top);
            scene.NopeusX = launch.NopeusX;
            scene.NopeusY = launch.NopeusY;
            const float W = scene.Satelliitti.Width();
            std::vector<State> flown{launch};
            for (std::size_t frame = 1; frame < g.path.size(); ++frame) {
                pullAndMove(scene, W, path);
                flown.push_back(stateOf(scene));
            }
            expectThePath(std::string(nameOf(path)) + " path", flown, g);
        }
    }
}

}  // namespace
}  // namespace lumiva
