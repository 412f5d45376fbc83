#include "flight/LaunchSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "flight/NumericAnswer.h"
#include "scene/Operations.h"
#include "scene/Rounding.h"

namespace lumiva {
namespace {

/// The power an answer gives: numeric and, rounded with ties to even, within the 32-bit signed range.
std::optional<std::int32_t> powerFrom(const std::string& answer)
{
    const std::optional<double> value = numericValue(answer);
    if (!value) return std::nullopt;
    return roundHalfEven<std::int32_t>(*value);
}

/// The degrees an answer gives: numeric and from 0 to 360, both included.
std::optional<double> degreesFrom(const std::string& answer)
{
    const std::optional<double> value = numericValue(answer);
    if (!value || !(*value >= 0 && *value <= 360)) return std::nullopt;
    // -0 would be kept and offered back next time as "-0".
    return *value == 0 ? 0.0 : *value;
}

/// The shortest decimal text that reads back as the same 32-bit float, with the decimal comma a Finnish
/// user reads and types: 45 shows as "45", a half as "0,5". The answer reads either mark.
std::string shortestText(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string shown(text, result.ptr);
    std::replace(shown.begin(), shown.end(), '.', ',');
    return shown;
}

}  // namespace

void LaukaisuVoimaSäätöClick(Scene& scene, Toolkit& toolkit)
{
    for (;;) {
        const std::string answer =
            toolkit.inputBox("Anna uusi laukaisuvoima", std::to_string(scene.LaukaisuVoima));
        if (const std::optional<std::int32_t> power = powerFrom(answer)) {
            scene.LaukaisuVoima = *power;
            return;
        }
        toolkit.warning("Anna numeerinen arvo!");
    }
}

// Degrees and radians convert through atan(1), a quarter of pi, and 45, in 64 bits with the
// multiplication first; the default is formed once, so every prompt of one command offers the same.
void LaukaisuKulmaSettiClick(Scene& scene, Toolkit& toolkit)
{
    const double quarterPi = std::atan(1.0);
    const float D = static_cast<float>(scene.LaukaisuKulma * 45.0 / quarterPi);
    const std::string defaultText = shortestText(D);

    std::optional<double> degrees =
        degreesFrom(toolkit.inputBox("Anna uusi laukaisukulma (0 <= n <= 360)", defaultText));
    while (!degrees) {
        toolkit.warning("Anna numeerinen arvo väliltä 0 ja 360!");
        degrees = degreesFrom(toolkit.inputBox("Anna uusi laukaisukulma", defaultText));
    }
    scene.LaukaisuKulma = static_cast<float>((quarterPi * *degrees) / 45);
    KohdistaSatelliitti(scene);
}

}  // namespace lumiva
