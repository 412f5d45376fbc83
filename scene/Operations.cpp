#include "scene/Operations.h"

#include "scene/AngleDirection.h"

namespace lumiva {

void KohdistaSatelliitti(Scene& scene)
{
    const Box& earth = scene.Öörth.box();
    const double w = scene.Satelliitti.Width();
    const double h = scene.Satelliitti.Height();
    const Direction a = angleDirection(scene.LaukaisuKulma);
    // Formed in 64 bits, stored in the shape as 32-bit floats.
    const double x = (a.cos + 1) * earth.Width / 2 + earth.Left - w / 2;
    const double y = (a.sin + 1) * earth.Height / 2 + earth.Top - h / 2;
    scene.Satelliitti.move(static_cast<float>(x), static_cast<float>(y));
}

void Kohdista(Scene& scene, const Shape& p)
{
    Shape& marker = scene.Kohdistin;
    if (p.Left() != marker.Left()) marker.setLeft(p.Left());
    if (p.Top() != marker.Top()) marker.setTop(p.Top());
    // A refused size ends the operation here, as any failing step does.
    if (p.Width() != marker.Width() && !marker.setWidth(p.Width())) return;
    if (p.Height() != marker.Height()) marker.setHeight(p.Height());
}

bool inessä(float X, float Y, const Shape& obju)
{
    return inessä2(X, Y, obju.Left(), obju.Top(), obju.Width(), obju.Height());
}

bool inessä2(float X, float Y, float objuleft, float objutop, float objuwidth, float objuheight)
{
    // The far edges are 32-bit sums, compared in floating point.
    const float right = objuleft + objuwidth;
    const float bottom = objutop + objuheight;
    return X >= objuleft && X <= right && Y >= objutop && Y <= bottom;
}

}  // namespace lumiva
