/*
 * Turns the environment's display settings into one line of Finnish, taking an empty value as
 * unset, just like null.
 */
#include "app/DisplayTrouble.h"

namespace lumiva {

std::string displayTrouble(const char* display, const char* waylandDisplay, const char* platform)
{
    const auto set = [](const char* value) { return value && *value; };
    if (!set(display) && !set(waylandDisplay) && !set(platform))
        return "ei näyttöä: DISPLAY ja WAYLAND_DISPLAY puuttuvat ympäristöstä";
    // Whichever the platform tried, the user sees what was asked of it.
    std::string named;
    // With platform "xcb", no Wayland display and DISPLAY ":0" this gives "QT_QPA_PLATFORM=xcb,
    // DISPLAY=:0". The check above guarantees at least one entry, so the parentheses below are
    // never empty.
    for (const auto& [name, value] : {std::pair{"QT_QPA_PLATFORM", platform},
                                      {"WAYLAND_DISPLAY", waylandDisplay},
                                      {"DISPLAY", display}}) {
        if (!set(value)) continue;
        if (!named.empty()) named += ", ";
        named += std::string(name) + "=" + value;
    }
    return "näyttöä ei voi avata (" + named + ")";
}

}  // namespace lumiva
