#pragma once

#include "scene/Scene.h"

namespace lumiva {

/// Puts the satellite's centre on the ellipse inscribed in the Earth picture's box, at the launch angle.
void KohdistaSatelliitti(Scene& scene);

/// Fits the selection marker's box to planet `p`'s box, assigning only the properties that differ.
void Kohdista(Scene& scene, const Shape& p);

/// True when (X, Y) lies in `obju`'s box, borders included.
bool inessä(float X, float Y, const Shape& obju);

/// True when (X, Y) lies in the given box, borders included.
bool inessä2(float X, float Y, float objuleft, float objutop, float objuwidth, float objuheight);

}  // namespace lumiva
