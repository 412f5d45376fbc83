#include "editing/Drag.h"

#include <cmath>

#include "editing/EarthFollows.h"
#include "editing/Grip.h"
#include "scene/PointerRecord.h"
#include "scene/Operations.h"

namespace lumiva {
namespace {

// Each write is a step of its own: a result that overflows, or a size that the shape refuses, is skipped
// and leaves the old value, and the writes after it still run.
void addToLeft(Shape& p, float d)
{
    if (const float v = p.Left() + d; std::isfinite(v)) p.setLeft(v);
}

void addToTop(Shape& p, float d)
{
    if (const float v = p.Top() + d; std::isfinite(v)) p.setTop(v);
}

void addToWidth(Shape& p, float d)
{
    if (const float v = p.Width() + d; std::isfinite(v)) p.setWidth(v);
}

void addToHeight(Shape& p, float d)
{
    if (const float v = p.Height() + d; std::isfinite(v)) p.setHeight(v);
}

// The edges that the grip takes hold of follow the pointer; the others stay put.
void applyGrip(Shape& p, std::int32_t grip, float dx, float dy)
{
    switch (grip) {
    case Grip::topLeft:
        addToLeft(p, dx);
        addToWidth(p, -dx);
        addToTop(p, dy);
        addToHeight(p, -dy);
        break;
    case Grip::topRight:
        addToWidth(p, dx);
        addToTop(p, dy);
        addToHeight(p, -dy);
        break;
    case Grip::bottomLeft:
        addToLeft(p, dx);
        addToWidth(p, -dx);
        addToHeight(p, dy);
        break;
    case Grip::bottomRight:
        addToWidth(p, dx);
        addToHeight(p, dy);
        break;
    case Grip::left:
        addToLeft(p, dx);
        addToWidth(p, -dx);
        break;
    case Grip::right: addToWidth(p, dx); break;
    case Grip::top:
        addToTop(p, dy);
        addToHeight(p, -dy);
        break;
    case Grip::bottom: addToHeight(p, dy); break;
    case Grip::inside:
        addToLeft(p, dx);
        addToTop(p, dy);
        break;
    default: break;
    }
}

}  // namespace

void drag(Scene& scene, float X, float Y)
{
    // `Valittu` is not adjusted when planets are removed, so it may name none: then nothing moves, but the
    // pointer is still recorded, as the next event's deltas need it.
    Shape* planet = scene.Planeetta(scene.Valittu);
    const float dx = X - scene.HiiriX;
    const float dy = Y - static_cast<float>(scene.HiiriY);
    if (planet) {
        applyGrip(*planet, scene.RaahausTila, dx, dy);
        Kohdista(scene, *planet);
    }
    recordPointer(scene, X, Y);
    if (planet && scene.Valittu == 0) earthFollows(scene);
}

}  // namespace lumiva
