#pragma once

#include "scene/Scene.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// The window's MouseMove: hovering with no button held, dragging with the left button alone.
/// `buttons` is the sum of the buttons held: 1 left, 2 right, 4 middle.
void MouseMove(Scene& scene, Toolkit& toolkit, int buttons, float X, float Y);

}  // namespace lumiva
