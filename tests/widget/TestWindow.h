#pragma once

#include <gtest/gtest.h>
#include <QImage>
#include <QSize>
#include <QTest>

#include "app/Paa.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"

namespace lumiva::test {

/// The program's window wired as main() wires it, shown at `size`. With `Start::Load` it runs the
/// start-up steps, which read and create "settinkit.dat" in the current directory; `Start::Bare` skips
/// them, so nothing is read or written.
struct TestWindow {
    enum class Start { Load, Bare };

    SceneView view;
    QtToolkit toolkit{view};
    Pää pää{toolkit};
    Scene& scene = pää.scene();

    explicit TestWindow(QSize size, Start start = Start::Load)
    {
        view.attach(scene, pää);
        if (start == Start::Load)
            pää.Load();
        else
            view.show();
        view.resize(size);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QImage picture() { return view.grab().toImage(); }
};

}  // namespace lumiva::test
