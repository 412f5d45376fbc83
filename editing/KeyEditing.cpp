/*
 * Turns key presses into edits of the planet chosen by keyboard. keyActionFor maps a press to an
 * action without touching the scene, and KeyChoice::take carries it out, returning true when a
 * planet was edited and false when only the choice moved. The stored index can outlive its planet,
 * so take and showAgain read it through chosen.
 */
#include "editing/KeyEditing.h"

#include <cmath>

#include "editing/CentredResize.h"
#include "editing/EarthFollows.h"
#include "editing/Grip.h"
#include "editing/PlanetCommands.h"
#include "scene/Operations.h"

namespace lumiva {

std::optional<KeyAction> keyActionFor(const KeyPress& press)
{
    if (press.control) return std::nullopt;
    const float step = press.shift ? 10 : 1;
    using Key = KeyPress::Key;
    using Kind = KeyAction::Kind;
    switch (press.key) {
    case Key::Tab: return KeyAction{press.shift ? Kind::ChoosePrevious : Kind::ChooseNext};
    case Key::Escape: return KeyAction{Kind::ChooseNone};
    case Key::Left: return KeyAction{Kind::Move, -step, 0};
    case Key::Right: return KeyAction{Kind::Move, step, 0};
    case Key::Up: return KeyAction{Kind::Move, 0, -step};
    case Key::Down: return KeyAction{Kind::Move, 0, step};
    case Key::Plus: return KeyAction{Kind::Grow, step};
    case Key::Minus: return KeyAction{Kind::Grow, -step};
    case Key::Delete: return KeyAction{Kind::Delete};
    default: return std::nullopt;
    }
}

std::optional<int> KeyChoice::chosen(const Scene& scene) const
{
    // A stored 5 counts as no choice once the last index is 4, though chosen_ itself stays set.
    if (chosen_ && *chosen_ <= scene.upperBound()) return chosen_;
    return std::nullopt;
}

void KeyChoice::choose(Scene& scene, std::optional<int> planet)
{
    chosen_ = planet;
    if (!planet) {
        scene.Kohdistin.setShown(false);
        return;
    }
    scene.Valittu = static_cast<std::int16_t>(*planet);
    // No grip: a left press that follows, with no hover between, drags nothing.
    scene.RaahausTila = Grip::none;
    Kohdista(scene, *scene.Planeetta(*planet));
    scene.Kohdistin.setShown(true);
}

void KeyChoice::showAgain(Scene& scene)
{
    // Without this return, choose would hide a marker that the hover had shown.
    if (!chosen_) return;
    const std::optional<int> planet = chosen(scene);
    choose(scene, planet);
}

bool KeyChoice::take(const KeyAction& action, Scene& scene, Toolkit& toolkit)
{
    const std::optional<int> planet = chosen(scene);
    const int last = scene.upperBound();
    using Kind = KeyAction::Kind;
    switch (action.kind) {
    // Wraps from the last planet to 0; with no choice Tab starts at 0, and Shift+Tab at the last.
    case Kind::ChooseNext: choose(scene, planet && *planet < last ? *planet + 1 : 0); return false;
    case Kind::ChoosePrevious: choose(scene, planet && *planet > 0 ? *planet - 1 : last); return false;
    case Kind::ChooseNone:
        if (chosen_) choose(scene, std::nullopt);
        return false;
    default: break;
    }
    if (!planet) return false;
    Shape& p = *scene.Planeetta(*planet);
    switch (action.kind) {
    case Kind::Move: {
        const float left = p.Left() + action.dx, top = p.Top() + action.dy;
        // Both coordinates are checked before the move, so an overflow in one leaves the planet
        // where it was.
        if (!(std::isfinite(left) && std::isfinite(top))) return false;
        p.move(left, top);
        Kohdista(scene, p);
        if (*planet == 0) earthFollows(scene);
        return true;
    }
    case Kind::Grow:
        // Doubled because dx counts for each side: dx 10 takes a width of 30 to 50 and the left
        // edge 10 to the left.
        return resizeAboutCentre(scene, *planet, p.Width() + 2 * action.dx, p.Height() + 2 * action.dx);
    case Kind::Delete: {
        // As "Poista" does for `Valittu`, which the choice holds: never planet 0.
        if (*planet == 0) return false;
        PoistaMenuClick(scene, toolkit);
        // The index no longer stands for the planet that was chosen.
        choose(scene, std::nullopt);
        return true;
    }
    default: return false;
    }
}

}  // namespace lumiva
