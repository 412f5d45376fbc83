#include <gtest/gtest.h>

#include <filesystem>

#include "app/Paa.h"
#include "support/TempFolder.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

// Closing the window runs the autosave, which writes into the current directory: use a fresh one.
class UnloadDuringFlightTest : public test::InTempFolderTest {
protected:
};

TEST_F(UnloadDuringFlightTest, ClosingTheWindowInAPumpEndsTheProgramWithoutResumingTheFlight)
{
    FakeToolkit toolkit;
    Pää pää(toolkit);
    pää.Load();
    Scene& scene = pää.scene();
    scene.LaukaisuVoima = 10;
    const float launchLeft = scene.Satelliitti.Left();
    toolkit.onPump = [&](int pump) {
        if (pump == 3) toolkit.post([&] { pää.click(Command::QIt); });
    };
    EXPECT_THROW(pää.DblClick(), ProgramEnded);
    EXPECT_TRUE(toolkit.ended);
    // One frame ran; the pump that closed the window never returned into the loop.
    EXPECT_EQ(toolkit.pumps, 3);
    EXPECT_EQ(scene.Satelliitti.Left(), launchLeft + 10);
    EXPECT_TRUE(scene.checked.KäyntiinSeis);
}

}  // namespace
}  // namespace lumiva
