#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Paa.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

// Closing the window runs the autosave, which writes into the current directory: use a fresh one.
class UnloadDuringFlightTest : public testing::Test {
protected:
    UnloadDuringFlightTest() : old_(std::filesystem::current_path())
    {
        dir_ = std::filesystem::temp_directory_path() / ("lumiva-flight-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~UnloadDuringFlightTest() override
    {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path old_, dir_;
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
