/*
 * Parses a world description line by line into a World, or stops at the first line that breaks a
 * rule. The small helpers turn one word into a value and give nullopt unless the whole word fits,
 * so readDescription can check word count, value and repetition in turn. What can only be known at
 * the end, a missing setting or no planet, is checked after the loop.
 */
#include "examples/ExampleText.h"

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

namespace lumiva {

namespace {

std::optional<long long> wholeNumber(const std::string& word)
{
    // `used` catches trailing characters: "12px" parses as 12 with used at 2, not 4, and is
    // refused. A number too large for long long throws and ends as nullopt too.
    std::size_t used = 0;
    try {
        const long long v = std::stoll(word, &used, 10);
        if (used == word.size()) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<double> number(const std::string& word)
{
    std::istringstream in(word);
    // The classic locale keeps the decimal point a full stop, whatever locale the program runs in.
    in.imbue(std::locale::classic());
    double v = 0;
    if (in >> v && in.peek() == std::char_traits<char>::eof() && std::isfinite(v)) return v;
    return std::nullopt;
}

std::optional<std::int32_t> int32(const std::string& word)
{
    const auto v = wholeNumber(word);
    // Checked while still 64 bits wide, since the cast below would silently change a value out of
    // range.
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

// RRGGBB as people write colours, into the colour word with red in the lowest byte.
std::optional<Colour> colour(const std::string& word)
{
    if (word.size() != 6) return std::nullopt;
    std::size_t used = 0;
    unsigned long rgb = 0;
    try {
        rgb = std::stoul(word, &used, 16);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (used != word.size()) return std::nullopt;
    // Red and blue change places and green stays: 000080 becomes 0x800000.
    return static_cast<Colour>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

}  // namespace

std::variant<World, DescriptionError> readDescription(const std::string& text)
{
    World world;
    bool power = false, angle = false, earth = false;
    std::istringstream lines(text);
    std::string line;
    int number_ = 0;
    while (std::getline(lines, line)) {
        ++number_;
        // Cut before the words are split, so a comment may follow a setting. A colour written with
        // a leading # would be cut away as well, and the line then fails for having five words.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const auto fail = [&](const std::string& message) -> std::variant<World, DescriptionError> {
            return DescriptionError{number_, message};
        };
        if (w[0] == "voima") {
            const auto v = w.size() == 2 ? int32(w[1]) : std::nullopt;
            if (!v) return fail("voima kaipaa yhden kokonaisluvun");
            if (power) return fail("voima on jo annettu");
            world.LaukaisuVoima = *v;
            power = true;
        } else if (w[0] == "kulma") {
            const auto v = w.size() == 2 ? number(w[1]) : std::nullopt;
            // Both ends are allowed. An angle of 270 is stored in radians, as atan(1) * 270 / 45,
            // about 4.712.
            if (!v || *v < 0 || *v > 360) return fail("kulma kaipaa yhden luvun väliltä 0 ja 360");
            if (angle) return fail("kulma on jo annettu");
            // As the launch angle command converts: through atan(1) and 45, multiplication first.
            world.LaukaisuKulma = static_cast<float>((std::atan(1.0) * *v) / 45);
            angle = true;
        } else if (w[0] == "maa") {
            if (w.size() != 2 || (w[1] != "kyllä" && w[1] != "ei"))
                return fail("maa kaipaa sanan kyllä tai ei");
            if (earth) return fail("maa on jo annettu");
            world.ÖörthiJoo = w[1] == "kyllä";
            earth = true;
        } else if (w[0] == "planeetta") {
            if (w.size() != 6)
                return fail("planeetta kaipaa vasemman, ylän, leveyden, korkeuden ja värin RRGGBB");
            const auto l = int32(w[1]), t = int32(w[2]), wd = int32(w[3]), h = int32(w[4]);
            const auto c = colour(w[5]);
            // Must come before the values are dereferenced for the push. Left and top may be
            // negative, and a size of 0 passes.
            if (!l || !t || !wd || !h || *wd < 0 || *h < 0)
                return fail("planeetan paikan ja koon pitää olla kokonaislukuja, koon ei-negatiivisia");
            if (!c) return fail("planeetan väri kirjoitetaan kuutena heksanumerona, RRGGBB");
            // Tested before the push: with maxPlanetIndex + 1 planets already there, the highest
            // index is taken and one more is refused.
            if (world.planets.size() > static_cast<std::size_t>(Scene::maxPlanetIndex))
                return fail("planeettoja on enemmän kuin kenttään mahtuu");
            world.planets.push_back({*l, *t, *wd, *h, *c});
        } else {
            return fail("tuntematon sana " + w[0]);
        }
    }
    // These errors carry the number of the last line read, or 0 when the text is empty.
    if (!power || !angle || !earth)
        return DescriptionError{number_, "voima, kulma ja maa pitää kaikki antaa"};
    if (world.planets.empty()) return DescriptionError{number_, "kentässä pitää olla ainakin maan planeetta"};
    return world;
}

}  // namespace lumiva
