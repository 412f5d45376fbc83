#include "persistence/AutosaveSchedule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "WorldTestSupport.h"
#include "app/Paa.h"
#include "persistence/WorldFormat.h"
#include "persistence/WriterThread.h"
#include "support/DataHome.h"
#include "support/Signals.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

using test::Bytes;
namespace fs = std::filesystem;

// A write that runs only when the test lets it: until then it is under way. A wait with a time limit lets it
// run too, unless the disk is `hung`.
class HeldWrites : public BackgroundWrites {
public:
    void start(std::function<void()> write) override
    {
        ++started;
        held = std::move(write);
    }
    bool finished() override { return !held; }
    void wait() override { release(); }
    bool waitFor(double) override
    {
        if (!hung) release();
        return finished();
    }
    void release()
    {
        if (!held) return;
        const std::function<void()> write = std::move(held);
        held = nullptr;
        write();
    }

    std::function<void()> held;
    int started = 0;
    bool hung = false;
};

// One session of the program in the test's folder: its world, its knowledge of settinkit.dat, and its
// schedule, with the start-up steps run.
struct Session {
    explicit Session(FakeToolkit& toolkit) : toolkit(toolkit)
    {
        restoreAutosave(scene, toolkit, state);
        schedule.startFrom(encodeWorld(scene));
    }
    void addPlanetAndSayChanged(float left)
    {
        test::addPlanet(scene, {left, 10, 20, 20}, 0x00FF0000);
        schedule.changed();
    }

    FakeToolkit& toolkit;
    Scene scene;
    AutosaveState state;
    HeldWrites writes;
    AutosaveSchedule schedule{scene, toolkit, writes, state};
};

class AutosaveScheduleTest : public test::InTempFolderTest {
protected:
    void SetUp() override
    {
        InTempFolderTest::SetUp();
        dataHome_.emplace(path("data"));
    }
    std::vector<fs::path> recoveryFiles() const
    {
        std::vector<fs::path> found;
        std::error_code error;
        for (const auto& e : fs::directory_iterator(test::recoveredIn(path("data")), error))
            found.push_back(e.path());
        return found;
    }

    FakeToolkit toolkit;

private:
    std::optional<test::DataHomeFor> dataHome_;
};

TEST_F(AutosaveScheduleTest, ABurstOfChangesIsWrittenOnceWithinASecondAndTheLastOneCounts)
{
    Session session(toolkit);
    session.addPlanetAndSayChanged(100);
    toolkit.advance(0.2);
    session.addPlanetAndSayChanged(200);
    toolkit.advance(0.2);
    session.addPlanetAndSayChanged(300);
    EXPECT_EQ(session.writes.started, 0);

    toolkit.advance(0.2);  // half a second after the first change
    ASSERT_EQ(session.writes.started, 1);
    session.writes.release();
    toolkit.advance(AutosaveSchedule::pollSeconds);
    EXPECT_EQ(test::readBytes("settinkit.dat"), encodeWorld(session.scene));
    EXPECT_EQ(fs::file_size("settinkit.dat"), 93u);
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(AutosaveScheduleTest, NothingIsWrittenWhileTheWorldIsWhatWasLastWritten)
{
    Session session(toolkit);
    const Bytes startUp = test::readBytes("settinkit.dat");
    session.schedule.changed();  // a command that changed nothing, such as a cancelled dialog
    toolkit.advance(1);
    EXPECT_EQ(session.writes.started, 0);

    session.addPlanetAndSayChanged(100);
    toolkit.advance(1);
    session.writes.release();
    toolkit.advance(1);
    session.schedule.changed();
    session.scene.Satelliitti.move(5, 5);  // the flight moves nothing that the file holds
    toolkit.advance(1);
    EXPECT_EQ(session.writes.started, 1);
    EXPECT_NE(test::readBytes("settinkit.dat"), startUp);
}

TEST_F(AutosaveScheduleTest, ChangesDuringAWriteFollowItAndTheCloseWaitsForItThenWritesTheFinalWorld)
{
    Session session(toolkit);
    session.addPlanetAndSayChanged(100);
    toolkit.advance(0.6);
    ASSERT_EQ(session.writes.started, 1);  // under way: the disk is slow

    session.addPlanetAndSayChanged(200);
    toolkit.advance(2);
    EXPECT_EQ(session.writes.started, 1) << "a second write began while the first was under way";
    session.writes.release();
    toolkit.advance(AutosaveSchedule::pollSeconds);
    ASSERT_EQ(session.writes.started, 2);
    EXPECT_EQ(fs::file_size("settinkit.dat"), 53u);

    // The close comes while the second write is under way.
    session.addPlanetAndSayChanged(300);
    session.schedule.finish();
    EXPECT_FALSE(session.writes.held) << "the close did not wait for the write under way";
    EXPECT_EQ(fs::file_size("settinkit.dat"), 73u);
    writeAutosave(session.scene, toolkit, session.state);
    EXPECT_EQ(test::readBytes("settinkit.dat"), encodeWorld(session.scene));
    toolkit.advance(5);
    EXPECT_EQ(session.writes.started, 2) << "a write began after the close";
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(AutosaveScheduleTest, TheWriterThreadWritesTheBytesOfTheMomentTheWriteBegan)
{
    Scene scene;
    AutosaveState state;
    restoreAutosave(scene, toolkit, state);
    WriterThread writes;
    AutosaveSchedule schedule(scene, toolkit, writes, state);
    schedule.startFrom(encodeWorld(scene));

    test::addPlanet(scene, {1, 2, 3, 4}, 5);
    schedule.changed();
    toolkit.advance(AutosaveSchedule::gatherSeconds);
    const Bytes begun = encodeWorld(scene);
    test::addPlanet(scene, {6, 7, 8, 9}, 10);  // while the thread writes
    schedule.finish();
    EXPECT_EQ(test::readBytes("settinkit.dat"), begun);
}

// Two sessions in one folder: whichever writes second finds the first one's file and keeps its own world
// in a recovery file, saying so once.
TEST_F(AutosaveScheduleTest, AFileAnotherSessionWroteIsNotWrittenOverAndTheWorldGoesToOneRecoveryFile)
{
    FakeToolkit secondToolkit;
    Session first(toolkit);
    Session second(secondToolkit);

    first.addPlanetAndSayChanged(100);
    toolkit.advance(1);
    first.writes.release();
    toolkit.advance(1);
    const Bytes firstWorld = encodeWorld(first.scene);
    ASSERT_EQ(test::readBytes("settinkit.dat"), firstWorld);

    for (float left : {500.0f, 600.0f}) {
        second.addPlanetAndSayChanged(left);
        secondToolkit.advance(1);
        second.writes.release();
        secondToolkit.advance(1);
    }
    EXPECT_EQ(test::readBytes("settinkit.dat"), firstWorld);
    const std::vector<fs::path> recovered = recoveryFiles();
    ASSERT_EQ(recovered.size(), 1u);
    EXPECT_EQ(test::readBytes(recovered[0]), encodeWorld(second.scene));
    EXPECT_EQ(
        secondToolkit.warnings,
        std::vector<std::string>{"Toinen ohjelma on muuttanut tiedostoa \"" + path("settinkit.dat") +
                                 "\" sen jälkeen, kun Lumiva luki tai tallensi sen, joten sitä ei " +
                                 "korvattu. Kenttä tallennettiin tiedostoon \"" + recovered[0].string() +
                                 "\". Tämän istunnon seuraavat tallennukset menevät samaan tiedostoon."});

    // Both close: the first one's world stays where it was, the second's goes on in its recovery file,
    // of which it has told already.
    second.schedule.finish();
    writeAutosave(second.scene, secondToolkit, second.state);
    first.addPlanetAndSayChanged(700);
    first.schedule.finish();
    writeAutosave(first.scene, toolkit, first.state);
    EXPECT_EQ(test::readBytes("settinkit.dat"), encodeWorld(first.scene));
    EXPECT_EQ(recoveryFiles(), recovered);
    EXPECT_EQ(secondToolkit.warnings.size(), 1u);
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(AutosaveScheduleTest, FinishedChangesOfTheWindowReachTheScheduleAndAFlightAloneDoesNot)
{
    auto held = std::make_unique<HeldWrites>();
    HeldWrites& writes = *held;
    Pää pää(toolkit, DialogFolder::ProgramOrCurrent, std::move(held));
    pää.Load();

    // A whole flight of a second, stopped by a double-click.
    toolkit.secondsPerPump = 0.1;
    toolkit.onPump = [&](int pump) {
        if (pump == 10) pää.DblClick();
    };
    pää.click(Command::KäyntiinSeis);
    toolkit.onPump = nullptr;
    toolkit.secondsPerPump = 0;
    toolkit.advance(1);
    EXPECT_EQ(writes.started, 0);

    toolkit.randoms = {0.5f, 0.5f, 0.5f};
    pää.MouseDown(2, 400, 300);
    pää.click(Command::UusiPlaneetta);
    toolkit.advance(1);
    EXPECT_EQ(writes.started, 1) << "a menu command";
    writes.release();
    toolkit.advance(1);
    EXPECT_EQ(fs::file_size("settinkit.dat"), 53u);

    pää.MouseMove(0, 420, 320);  // inside the new planet
    pää.MouseDown(1, 420, 320);
    pää.MouseMove(1, 470, 340);
    toolkit.advance(1);
    EXPECT_EQ(writes.started, 1) << "a drag that has not ended";
    pää.MouseUp(1, 470, 340);
    toolkit.advance(1);
    EXPECT_EQ(writes.started, 2) << "the release that ends a drag";
    writes.release();
    toolkit.advance(1);

    const Bytes dragged = encodeWorld(pää.scene());
    pää.KeyDown({KeyPress::Key::Z, true, false});
    toolkit.advance(1);
    EXPECT_EQ(writes.started, 3) << "an undo";
    writes.release();
    toolkit.advance(1);
    pää.KeyDown({KeyPress::Key::Y, true, false});
    toolkit.advance(1);
    ASSERT_EQ(writes.started, 4) << "a redo";
    writes.release();
    toolkit.advance(1);
    EXPECT_EQ(test::readBytes("settinkit.dat"), dragged);
}

// The schedule asks the toolkit to call it back; a schedule that has finished, or gone, is never called.
TEST_F(AutosaveScheduleTest, AFinishedScheduleLeavesNoCallWithTheToolkit)
{
    {
        Session session(toolkit);
        session.addPlanetAndSayChanged(100);
        ASSERT_TRUE(toolkit.later && toolkit.later->action);
        session.schedule.finish();
        EXPECT_FALSE(toolkit.later && toolkit.later->action) << "finish() left its call";
    }
    {
        Session session(toolkit);
        session.addPlanetAndSayChanged(100);
    }
    EXPECT_FALSE(toolkit.later && toolkit.later->action) << "the destructor left its call";
    toolkit.advance(5);  // would call into a schedule that has gone
}

// The window's own world, written by the schedule in the background, with the test deciding when a write
// finishes.
class WindowAutosaveTest : public AutosaveScheduleTest {
protected:
    void SetUp() override
    {
        AutosaveScheduleTest::SetUp();
        pää.Load();
        toolkit.randoms = {0.5f, 0.5f, 0.5f};
        pää.MouseDown(2, 400, 300);
        pää.click(Command::UusiPlaneetta);  // a planet of 55 x 55 at (400, 300)
        settle();
        ASSERT_EQ(test::readBytes("settinkit.dat"), encodeWorld(pää.scene()));
    }
    // A write still held runs here, in the test's folder, rather than when the window goes, after the folder
    // has gone: it would write into whatever folder is current then.
    void TearDown() override
    {
        writes.hung = false;
        writes.release();
        AutosaveScheduleTest::TearDown();
    }
    // Lets the schedule write what it has gathered, and lets that write finish.
    void settle()
    {
        toolkit.advance(1);
        writes.release();
        toolkit.advance(1);
    }
    void press(float x, float y)
    {
        pää.MouseMove(0, x, y);
        pää.MouseDown(1, x, y);
    }
    Box planet() { return pää.scene().Planeetta(1)->box(); }
    // A second planet, whose write is under way when this returns.
    void addPlanetUnderWay()
    {
        toolkit.randoms = {0.5f, 0.5f, 0.5f};
        pää.MouseDown(2, 700, 300);
        pää.click(Command::UusiPlaneetta);
        toolkit.advance(1);
        ASSERT_EQ(writes.started, 2);
    }
    // Closes while a write hangs, and takes `second` while the close waits for it.
    void closeTwiceDuringAHungWrite(const std::function<void()>& second)
    {
        writes.hung = true;
        const Bytes onDisk = test::readBytes("settinkit.dat");
        addPlanetUnderWay();
        const double closing = toolkit.now;
        toolkit.onPump = [&](int) {
            toolkit.onPump = nullptr;
            second();
        };
        ending([&] { pää.Unload(); });
        EXPECT_LT(toolkit.now - closing, AutosaveSchedule::closePatience);
        EXPECT_EQ(test::readBytes("settinkit.dat"), onDisk);
    }
    // Ends the program as the test's close or signal does; its end is caught here.
    template <class Close>
    void ending(Close close)
    {
        try {
            close();
        } catch (const ProgramEnded&) {
        }
        EXPECT_TRUE(toolkit.ended);
    }

    std::unique_ptr<HeldWrites> held = std::make_unique<HeldWrites>();
    HeldWrites& writes = *held;
    Pää pää{toolkit, DialogFolder::ProgramOrCurrent, std::move(held)};
};

// A crash at any moment must find a place the planet was let go at: a drag under way is no finished change.
TEST_F(WindowAutosaveTest, AWriteDuringADragHoldsTheWorldOfTheLastRelease)
{
    press(420, 320);
    pää.MouseMove(1, 470, 340);
    pää.MouseUp(1, 470, 340);  // the planet let go at (450, 320)
    const Bytes released = encodeWorld(pää.scene());
    toolkit.advance(0.1);
    press(470, 340);
    pää.MouseMove(1, 600, 500);
    toolkit.advance(1);  // the write of the release begins in the middle of the second drag
    ASSERT_EQ(writes.started, 2);
    writes.release();
    EXPECT_EQ(test::readBytes("settinkit.dat"), released);
    pää.MouseUp(1, 600, 500);
    settle();
    EXPECT_EQ(test::readBytes("settinkit.dat"), encodeWorld(pää.scene()));
}

// The session's save writes past the schedule's own writes; the schedule must know it, or an undo back to
// the world it wrote last would never reach the disk.
TEST_F(WindowAutosaveTest, AnUndoJustAfterTheSessionsSaveIsWritten)
{
    const Bytes before = encodeWorld(pää.scene());
    toolkit.randoms = {0.5f, 0.5f, 0.5f};
    pää.MouseDown(2, 700, 300);
    pää.click(Command::UusiPlaneetta);
    pää.saveForSession();
    ASSERT_EQ(test::readBytes("settinkit.dat"), encodeWorld(pää.scene()));
    pää.KeyDown({KeyPress::Key::Z, true, false});
    ASSERT_EQ(encodeWorld(pää.scene()), before);
    settle();
    EXPECT_EQ(test::readBytes("settinkit.dat"), before);
}

// Ctrl+Z or Ctrl+Y with the planet still held ends the drag there, as one step, and the world it leaves
// is written like that of a release.
TEST_F(WindowAutosaveTest, AnUndoOrRedoInTheMiddleOfADragEndsItAsOneStepAndIsWritten)
{
    const Box start = planet();
    for (const bool redo : {true, false}) {
        const Bytes before = encodeWorld(pää.scene());
        press(start.Left + 20, start.Top + 20);
        pää.MouseMove(1, start.Left + 70, start.Top + 20);
        pää.KeyDown({redo ? KeyPress::Key::Y : KeyPress::Key::Z, true, false});
        pää.MouseMove(1, start.Left + 100, start.Top + 60);  // the drag has ended: this moves nothing
        pää.MouseUp(1, start.Left + 100, start.Top + 60);
        settle();
        const Box expected = redo ? Box{start.Left + 50, start.Top, start.Width, start.Height} : start;
        EXPECT_EQ(planet(), expected) << (redo ? "redo" : "undo");
        EXPECT_EQ(test::readBytes("settinkit.dat"), encodeWorld(pää.scene())) << (redo ? "redo" : "undo");
        if (redo) {
            // One step for the drag: one undo takes it all back.
            pää.KeyDown({KeyPress::Key::Z, true, false});
            EXPECT_EQ(encodeWorld(pää.scene()), before);
            pää.KeyDown({KeyPress::Key::Y, true, false});
            EXPECT_EQ(planet(), expected);
            pää.KeyDown({KeyPress::Key::Z, true, false});
            settle();
        }
    }
}

// A close while a write hangs on the disk waits two seconds at most, with the window's loop going on, and
// then writes the world itself.
TEST_F(WindowAutosaveTest, ACloseWaitsForAHungWriteTwoSecondsAtMostThenWritesItself)
{
    writes.hung = true;
    addPlanetUnderWay();
    const double closing = toolkit.now;
    const int pumps = toolkit.blockingPumps;
    ending([&] { pää.Unload(); });
    EXPECT_GE(toolkit.now - closing, AutosaveSchedule::closePatience);
    EXPECT_LT(toolkit.now - closing, AutosaveSchedule::closePatience + 0.5);
    EXPECT_GT(toolkit.blockingPumps, pumps) << "the window's loop stood still";
    EXPECT_TRUE(toolkit.signalsEndAtOnce) << "a signal could not end a close whose write hangs";
    EXPECT_EQ(toolkit.endStatus, 0);
    EXPECT_EQ(test::readBytes("settinkit.dat"), encodeWorld(pää.scene()));
    EXPECT_TRUE(toolkit.warnings.empty());
}

// While the close waits, a second close or a signal ends the program at once, with what is on disk.
TEST_F(WindowAutosaveTest, ASecondCloseDuringTheWaitEndsAtOnce)
{
    closeTwiceDuringAHungWrite([&] { pää.Unload(); });
    EXPECT_EQ(toolkit.endSignal, 0);
    EXPECT_EQ(toolkit.endStatus, Pää::worldLostStatus) << "the world may not be on disk";
}

TEST_F(WindowAutosaveTest, ASignalDuringTheWaitEndsAtOnceByThatSignal)
{
    if (test::terminationSignals().empty()) GTEST_SKIP() << "no signal ends a program on this system";
    const int signal = test::terminationSignals().front();
    closeTwiceDuringAHungWrite([&] { pää.closeUnattended(signal); });
    EXPECT_EQ(toolkit.endSignal, signal);
}

}  // namespace
}  // namespace lumiva
