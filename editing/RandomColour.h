#pragma once

#include "toolkit/Toolkit.h"

namespace lumiva {

/// A colour of three draws from the random source, red, green and blue in that order.
Colour randomColour(Toolkit& toolkit);

}  // namespace lumiva
