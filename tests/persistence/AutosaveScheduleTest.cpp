#include "persistence/AutosaveSchedule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "WorldTestSupport.h"
#include "app/Paa.h"
#include "persistence/WorldFormat.h"
#include "persistence/WriterThread.h"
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
        ::setenv("XDG_DATA_HOME", path("data").c_str(), 1);
    }
    std::vector<fs::path> recoveryFiles() const
    {
        std::vector<fs::path> found;
        std::error_code error;
        for (const auto& e : fs::directory_iterator(path("data/lumiva/recovered"), error))
            found.push_back(e.path());
        return found;
    }

    FakeToolkit toolkit;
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

}  // namespace
}  // namespace lumiva
