// Flies an example world without a window and tells how the flight went, for tuning the examples:
// fly_example DESCRIPTION [WIDTH HEIGHT FRAMES]. Prints the frame in which the satellite left (or that
// it stayed) and, for every planet, the satellite's closest approach to its edge.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "examples/ExampleText.h"
#include "examples/HeadlessFlight.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 5) {
        std::fprintf(stderr, "käyttö: %s KUVAUS [LEVEYS KORKEUS RUUTUJA]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const auto read = lumiva::readDescription(text);
    if (const auto* error = std::get_if<lumiva::DescriptionError>(&read)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], error->line, error->message.c_str());
        return 1;
    }
    const lumiva::World& world = std::get<lumiva::World>(read);
    const float width = argc == 5 ? std::stof(argv[2]) : 1280;
    const float height = argc == 5 ? std::stof(argv[3]) : 1005;
    const int frames = argc == 5 ? std::stoi(argv[4]) : 3000;
    const lumiva::FlownPath path = lumiva::flyHeadless(world, width, height, frames);
    if (path.leftAfter)
        std::printf("lähti ruudussa %d\n", *path.leftAfter);
    else
        std::printf("pysyi %d ruutua\n", frames);
    for (std::size_t i = 0; i < world.planets.size(); ++i) {
        const lumiva::PlanetRecord& p = world.planets[i];
        const float cx = p.Left + p.Width / 2.0f, cy = p.Top + p.Height / 2.0f;
        float closest = std::numeric_limits<float>::infinity();
        for (const auto& c : path.centres)
            closest = std::min(closest, std::hypot(c.x - cx, c.y - cy) - (p.Width + p.Height) / 4.0f);
        std::printf("planeetta %zu: lähimmillään %.1f\n", i, closest);
    }
    return 0;
}
