// The autosave against everything else that writes "settinkit.dat": another Lumiva in the same folder,
// another program, a touch, and what a crash leaves behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <future>
#include <thread>

#include "WorldTestSupport.h"
#include "persistence/AtomicReplace.h"
#include "persistence/AutosaveWrite.h"
#include "persistence/FileCommands.h"
#include "persistence/Recovery.h"
#include "persistence/WorldFormat.h"
#include "support/DataHome.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

using test::Bytes;
namespace fs = std::filesystem;

// One Lumiva's view of the folder: what its start-up found, and the world it has now.
struct Session {
    Session()
    {
        restoreAutosave(scene, toolkit, state);
        world = encodeWorld(scene);
    }
    // A world of its own: `planets` more planets than planet 0.
    void change(int planets)
    {
        for (int i = 0; i < planets; ++i) test::addPlanet(scene, {10.0f * float(i), 10, 20, 20}, 0x00FF0000);
        world = encodeWorld(scene);
    }
    AutosaveReport write(const SyncCall& sync = systemSync) { return writeAutosaveWorld(world, state, sync); }

    FakeToolkit toolkit;
    Scene scene;
    AutosaveState state;
    Bytes world;
};

class AutosaveRaceTest : public test::InTempFolderTest {
protected:
    void SetUp() override
    {
        InTempFolderTest::SetUp();
        dataHome_.emplace(path("data"));
        test::writeBytes("settinkit.dat", encodeWorld(Scene{}));
    }
    std::vector<Bytes> recovered() const
    {
        std::vector<Bytes> found;
        std::error_code error;
        for (const auto& e : fs::directory_iterator(test::recoveredIn(path("data")), error))
            found.push_back(test::readBytes(e.path()));
        return found;
    }

private:
    std::optional<test::DataHomeFor> dataHome_;
};

// What a write does with the file it finds, by what happened to it since the session last saw it.
TEST_F(AutosaveRaceTest, AWriteReplacesOnlyWhatThisSessionSawAndDivertsFromAnotherProgramsWorld)
{
    const Bytes other = encodeWorld(Scene{});  // bytes of another's world are made different below
    struct Case {
        const char* what;
        int change;                                        // planets the session adds; 0: none
        std::function<void(const Bytes& mine)> meanwhile;  // done to the file after start-up
        bool replaced;                                     // the file holds the session's world afterwards
        bool diverted;         // the world went to a recovery file, with a message
        bool pending = false;  // the session's world is being written on its thread as well
    };
    const Bytes othersWorld = [] {
        Scene s;
        test::addPlanet(s, {700, 700, 5, 5}, 0x0000FF00);
        return encodeWorld(s);
    }();
    const Case cases[] = {
        {"nothing", 1, [](const Bytes&) {}, true, false},
        {"touched", 1,
         [](const Bytes&) { fs::last_write_time("settinkit.dat", fs::file_time_type::clock::now()); }, true,
         false},
        {"the same bytes copied over", 1,
         [&](const Bytes&) {
             test::writeBytes("copy", other);
             fs::rename("copy", "settinkit.dat");
         },
         true, false},
        {"removed", 1, [](const Bytes&) { fs::remove("settinkit.dat"); }, true, false},
        {"written by another program", 1,
         [&](const Bytes&) { test::writeBytes("settinkit.dat", othersWorld); }, false, true},
        // A session that changed nothing leaves the other's world alone, and says nothing.
        {"written by another, no change here", 0,
         [&](const Bytes&) { test::writeBytes("settinkit.dat", othersWorld); }, false, false},
        // Bytes of this session's own write, still under way on its thread when the close came.
        {"holding the write under way", 1, [](const Bytes& mine) { test::writeBytes("settinkit.dat", mine); },
         true, false, true},
    };
    for (const Case& c : cases) {
        test::writeBytes("settinkit.dat", other);
        fs::remove_all(path("data"));
        Session session;
        session.change(c.change);
        if (c.pending) session.state.pendingBytes = session.world;
        c.meanwhile(session.world);
        const Bytes before = fs::exists("settinkit.dat") ? test::readBytes("settinkit.dat") : Bytes{};

        const AutosaveReport report = session.write();
        EXPECT_TRUE(report.kept) << c.what;
        EXPECT_EQ(test::readBytes("settinkit.dat"), c.replaced ? session.world : before) << c.what;
        EXPECT_EQ(report.problem.has_value(), c.diverted) << c.what;
        EXPECT_EQ(recovered(), c.diverted ? std::vector<Bytes>{session.world} : std::vector<Bytes>{})
            << c.what;
    }
}

TEST_F(AutosaveRaceTest, AWorldTheFileHoldsAlreadyIsNotWrittenAgain)
{
    Session session;
    session.change(1);
    ASSERT_TRUE(session.write().kept);
    const fs::file_time_type first = fs::last_write_time("settinkit.dat");
    const auto identity = identityOf("settinkit.dat");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(session.write().kept);
    EXPECT_EQ(identityOf("settinkit.dat"), identity);
    EXPECT_EQ(fs::last_write_time("settinkit.dat"), first);
}

// Two Lumivas closing together: the second one's look at the file waits for the first one's write to end,
// so it sees that write and keeps its own world apart.
TEST_F(AutosaveRaceTest, TheSecondOfTwoWritesTogetherSeesTheFirstAndDiverts)
{
    Session first, second;
    first.change(1);
    second.change(2);
    std::promise<void> firstSyncing, letFirstFinish;
    std::shared_future<void> finish = letFirstFinish.get_future().share();
    bool held = false;
    const SyncCall slowOnce = [&](int fd) {
        if (!std::exchange(held, true)) {
            firstSyncing.set_value();
            finish.wait();
        }
        return systemSync(fd);
    };
    std::future<AutosaveReport> firstDone =
        std::async(std::launch::async, [&] { return first.write(slowOnce); });
    firstSyncing.get_future().wait();
    std::future<AutosaveReport> secondDone = std::async(std::launch::async, [&] { return second.write(); });
    EXPECT_EQ(secondDone.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
        << "the second write went on while the first held the folder";
    letFirstFinish.set_value();
    const AutosaveReport a = firstDone.get();
    const AutosaveReport b = secondDone.get();

    EXPECT_FALSE(a.problem);
    ASSERT_TRUE(b.problem);
    EXPECT_NE(b.problem->find("Toinen ohjelma on muuttanut"), std::string::npos) << *b.problem;
    EXPECT_EQ(test::readBytes("settinkit.dat"), first.world);
    EXPECT_EQ(recovered(), std::vector<Bytes>{second.world});
}

// Another program writes the file while ours is being flushed, after the look: in place as cp does, or by a
// rename of its own. Its file stays whole in place, and ours goes to a recovery file.
TEST_F(AutosaveRaceTest, AnotherProgramsWriteDuringTheFlushIsKeptAndOursGoesElsewhere)
{
    const Bytes theirs(53, 7);
    const std::function<void()> writes[] = {
        [&] { test::writeBytes("settinkit.dat", theirs); },
        [&] {
            test::writeBytes("theirs", theirs);
            fs::rename("theirs", "settinkit.dat");
        },
    };
    for (const auto& write : writes) {
        test::writeBytes("settinkit.dat", encodeWorld(Scene{}));
        fs::remove_all(path("data"));
        Session session;
        session.change(1);
        bool done = false;
        const AutosaveReport report = session.write([&](int fd) {
            if (!std::exchange(done, true)) write();
            return systemSync(fd);
        });
        EXPECT_TRUE(report.kept);
        ASSERT_TRUE(report.problem);
        EXPECT_EQ(test::readBytes("settinkit.dat"), theirs);
        EXPECT_EQ(recovered(), std::vector<Bytes>{session.world});
    }
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_FALSE(e.path().filename().string().starts_with(".lumiva-")) << e.path();
}

// A crash between writing the temporary and renaming it leaves a whole world under a hidden name: the next
// start or write that holds the folder removes it. Names that are not the program's stay.
TEST_F(AutosaveRaceTest, TemporariesACrashLeftAreRemovedByTheNextStartAndWrite)
{
    const char* stale[] = {".lumiva-1", ".lumiva-123456"};
    const char* others[] = {".lumiva-", ".lumiva-1234567", ".lumiva-12a", "lumiva-12", ".lumiva-1.dat"};
    const auto plant = [&] {
        for (const char* name : stale) test::writeBytes(name, {1});
        for (const char* name : others) test::writeBytes(name, {1});
    };
    const auto expectOnlyOthersLeft = [&](const char* when) {
        for (const char* name : stale) EXPECT_FALSE(fs::exists(name)) << name << " " << when;
        for (const char* name : others) EXPECT_TRUE(fs::exists(name)) << name << " " << when;
    };

    {
        // Another Lumiva writing here, held in its flush: its temporary is no crash's. Its own write removed
        // those of a crash before it began, so they are planted while it is held.
        std::promise<void> syncing, letFinish;
        std::shared_future<void> finish = letFinish.get_future().share();
        bool held = false;
        std::future<std::optional<Reason>> writing = std::async(std::launch::async, [&] {
            return replaceFile(path("another.dat"), Bytes{1}, systemWrite, [&](int fd) {
                if (!std::exchange(held, true)) {
                    syncing.set_value();
                    finish.wait();
                }
                return systemSync(fd);
            });
        });
        syncing.get_future().wait();
        plant();
        Session starting;
        for (const char* name : stale) EXPECT_TRUE(fs::exists(name)) << name;
        letFinish.set_value();
        EXPECT_EQ(writing.get(), std::nullopt);
        fs::remove("another.dat");
    }
    Session session;
    expectOnlyOthersLeft("after a start");
    plant();
    session.change(1);
    ASSERT_TRUE(session.write().kept);
    expectOnlyOthersLeft("after a write");
}

}  // namespace
}  // namespace lumiva
