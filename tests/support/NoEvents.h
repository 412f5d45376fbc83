#pragma once

#include <cstdlib>

#include "toolkit/WindowEvents.h"

namespace lumiva::test {

/// The window's events going nowhere, for tests that change the scene directly or log a few events only.
struct NoEvents : WindowEvents {
    void Resize() override {}
    [[noreturn]] void Unload() override { std::abort(); }
    void MouseDown(int, float, float) override {}
    void MouseUp(int, float, float) override {}
    void MouseMove(int, float, float) override {}
    void DblClick() override {}
    void KeyDown(const KeyPress&) override {}
    void MenuKey(float, float) override {}
    void TouchDown(int, float, float) override {}
    void TouchMove(int, float, float) override {}
    void TouchUp(int, float, float) override {}
    void TouchCancel() override {}
    void PinchBegin(float, float) override {}
    void PinchScale(float) override {}
    void PinchEnd() override {}
};

}  // namespace lumiva::test
