#pragma once

#include <string>
#include <variant>

#include "persistence/WorldFormat.h"

namespace lumiva {

/// Why a description is not a world: the line it stopped at (from 1) and what was wrong, in Finnish.
struct DescriptionError {
    int line = 0;
    std::string message;
};

/// Reads an example world's description: one setting or planet a line, `#` starting a comment.
///
///     voima 5                          launch power, pixels per frame
///     kulma 270                        launch angle in degrees, 0 to 360, clockwise from the right
///     maa kyllä | maa ei               whether the Earth pulls ("Maa vaikuttaa")
///     planeetta 362 472 55 55 000080   left, top, width, height, colour as RRGGBB
///
/// The first planet is planet 0, the Earth's. Every setting must be given once, and at least one planet.
std::variant<World, DescriptionError> readDescription(const std::string& text);

}  // namespace lumiva
