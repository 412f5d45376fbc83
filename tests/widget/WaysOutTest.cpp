// The program's event loop as main() runs it, ended by ways other than the close path: the autosave is
// written all the same.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "TestWindow.h"
#include "toolkit/qt/Program.h"
#include "support/TempFolder.h"

namespace lumiva {
namespace {

class WaysOutTest : public test::InTempFolderTest {
protected:
    // The world that start-up creates, with one planet added.
    static constexpr std::uintmax_t worldSize = 33 + 20;

    void addPlanet() { window.scene.createPlanet()->setShown(true); }

    test::TestWindow window{{640, 480}, test::TestWindow::Start::Bare};
};

TEST_F(WaysOutTest, ALoopThatEndsWithoutTheClosePathStillWritesTheAutosave)
{
    QTimer::singleShot(0, [this] {
        addPlanet();
        QCoreApplication::exit(0);  // quit() would close the window and take the close path
    });
    EXPECT_EQ(runKeepingTheWorld(window.pää), 0);
    EXPECT_EQ(std::filesystem::file_size("settinkit.dat"), worldSize);
}

// The signal comes while a modal dialog runs its own loop inside the window's; twice, as an impatient user
// sends it. The program ends there by that signal, having written the world once.
TEST_F(WaysOutTest, ATerminationSignalInsideADialogEndsTheProgramWithTheWorldSaved)
{
    // The program's end would end the test too, so it runs in a child: a fresh run of this test, which works
    // in this run's folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::setenv("LUMIVA_TEST_FOLDER", dir.c_str(), 0);
    EXPECT_EXIT(
        {
            std::filesystem::remove_all(dir);
            dir = std::getenv("LUMIVA_TEST_FOLDER");
            enter();
            QTimer::singleShot(0, [this] {
                addPlanet();
                QTimer::singleShot(50, [] {
                    std::raise(SIGTERM);
                    std::raise(SIGTERM);
                });
                window.toolkit.warning("odota");
                std::_Exit(3);  // the dialog's loop must not end by itself
            });
            runKeepingTheWorld(window.pää);
            std::_Exit(4);
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(std::filesystem::file_size("settinkit.dat"), worldSize);
}

}  // namespace
}  // namespace lumiva
