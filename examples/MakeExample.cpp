// Writes an example world file from its description: make_example DESCRIPTION WORLD.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "examples/ExampleText.h"
#include "persistence/WorldFormat.h"

// Parses the description into a World, applies that to a Scene and encodes the scene into the
// bytes written out. The output is opened only after parsing succeeds, so a faulty description
// leaves an existing world file untouched. The exit code is 2 for wrong usage and 1 for a failed
// read, parse or write.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "käyttö: %s KUVAUS KENTTÄ\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: ei voi lukea\n", argv[1]);
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const auto read = lumiva::readDescription(text);
    if (const auto* error = std::get_if<lumiva::DescriptionError>(&read)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], error->line, error->message.c_str());
        return 1;
    }
    lumiva::Scene scene;
    lumiva::applyWorld(std::get<lumiva::World>(read), scene);
    const std::vector<std::uint8_t> bytes = lumiva::encodeWorld(scene);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, because buffered bytes may fail to reach the file only when they
    // are flushed.
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: ei voi kirjoittaa\n", argv[2]);
        return 1;
    }
    return 0;
}
