#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "scene/Scene.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {

/// Lets failures show boxes as numbers.
inline void PrintTo(const Box& b, std::ostream* os)
{
    *os << "(" << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << ")";
}

/// Runs `onChange` at every change of the scene's look, to see what a handler had done by then.
struct DamageWatch : DamageListener {
    std::function<void(Layer, const Box&)> onChange;
    void changed(Layer layer, const Box& area) override { onChange(layer, area); }
};

/// A scene and a fake toolkit, with planets added by box.
class EditingFixture : public testing::Test {
protected:
    /// Adds a shown planet and returns its index; references to planets do not survive an addition.
    int addPlanet(Box box, Colour fill = 0x00112233)
    {
        Shape* p = scene.createPlanet();
        EXPECT_NE(p, nullptr);
        p->moveAndSize(box);
        p->setFill(fill);
        p->setShown(true);
        return scene.upperBound();
    }
    Shape& planet(int index) { return *scene.Planeetta(index); }

    FakeToolkit toolkit;
    Scene scene;
};

}  // namespace lumiva
