#pragma once

#include <optional>

#include "scene/Scene.h"
#include "toolkit/Toolkit.h"
#include "toolkit/WindowEvents.h"

namespace lumiva {

/// What a key does to the planets.
struct KeyAction {
    enum class Kind { ChooseNext, ChoosePrevious, ChooseNone, Move, Grow, Delete } kind;
    /// Move: the step in logical pixels. Grow: `dx` pixels on each side, negative to shrink.
    float dx = 0;
    float dy = 0;
};

/// Tab and Shift+Tab choose the next and previous planet, Escape none; the arrows move the chosen planet
/// by a pixel, with Shift by ten; plus and minus grow and shrink it by a pixel a side, with Shift by ten;
/// Delete deletes it. Nothing for every other key, and for these with Ctrl held.
std::optional<KeyAction> keyActionFor(const KeyPress& press);

/// The planet that the keys act on, chosen by the keyboard and shown by the marker as a hover shows it.
/// Until a key chooses one, none is chosen and nothing here changes anything.
class KeyChoice {
public:
    /// The chosen planet; nothing when none is, or when it is gone since.
    std::optional<int> chosen(const Scene& scene) const;
    /// Takes `action`; true when the world changed.
    bool take(const KeyAction& action, Scene& scene, Toolkit& toolkit);
    /// The mouse or a finger took over the marker: none is chosen.
    void forget() { chosen_.reset(); }
    /// Puts `Valittu` and the marker back on the chosen planet, after something else moved them; forgets
    /// a planet that is gone.
    void showAgain(Scene& scene);

private:
    void choose(Scene& scene, std::optional<int> planet);

    std::optional<int> chosen_;
};

}  // namespace lumiva
