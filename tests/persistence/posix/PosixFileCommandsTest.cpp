/*
 * Runs the save, load and close commands as a user whom permission bits really bind, since root
 * passes them by. Each test sets up the folders and modes itself, then runs the commands inside
 * test::asNobody, which hands back what was seen as one string. The tests open the folder's mode
 * again before they compare that string and look at the files. A missing string means that the run
 * as another user failed, so it is asserted before it is read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Paa.h"
#include "persistence/FileCommandsFixture.h"
#include "persistence/WorldFormat.h"
#include "support/Unprivileged.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

using test::Bytes;
using test::FileBytes;
using test::quoted;
using test::smallWorld;
namespace fs = std::filesystem;

// What only POSIX permission bits show, checked as "nobody": a program folder and an autosave the user may
// not write or read.
class PosixFileCommandsTest : public test::FileCommandsTest {};

TEST_F(PosixFileCommandsTest, AProgramFolderTheUserMayNotWriteInSendsBothDialogsToTheCurrentDirectory)
{
    // As an installed program's /usr/bin; root may write in every folder, so the check runs as nobody.
    fs::create_directory(dir / "locked");
    // All bits but the three write bits: the folder can be listed and entered, but nothing can be
    // made in it.
    fs::permissions(dir / "locked", fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                                       fs::perms::others_write));
    // Without this, nobody might not get through the test folder to "locked" at all.
    fs::permissions(dir, fs::perms::all);
    const std::optional<std::string> starts = test::asNobody([&] {
        std::string all;
        // Two program folders with two dialogs each give four lines: save and open for /usr/bin,
        // then save and open for "locked".
        for (const std::string& programFolder : {std::string("/usr/bin"), path("locked")}) {
            FakeToolkit fresh;
            Scene designed;
            fresh.folder = programFolder;
            fresh.fileAnswers = {std::nullopt, std::nullopt};
            SavetaClick(designed, fresh);
            LoudClick(designed, fresh);
            // A dialog that never opened becomes a line of its own, as front() of an empty list is
            // undefined.
            for (const auto* dialogs : {&fresh.saveDialogs, &fresh.openDialogs})
                all += (dialogs->empty() ? std::string("no dialog") : dialogs->front().startFolder) + "\n";
        }
        return all;
    });
    // Closed to others again before the assertion below, which leaves the test when it fails.
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_TRUE(starts) << "could not run the check as an unprivileged user";
    const std::string here = dir.string() + "\n";
    EXPECT_EQ(*starts, here + here + here + here);
}

// Run as "nobody": a file it may not read, and a refused file in a folder it may not write, so that the
// copy cannot be kept aside. Either way the file stays as it was and the world goes to the recovery file.
TEST_F(PosixFileCommandsTest, AnAutosaveThatCannotBeReadOrKeptAsideIsLeftAsItWasAtClose)
{
    // Mode 0555: files in the folder can be reached, but none can be made, renamed or removed
    // there.
    constexpr auto readOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    const std::string file = quoted(path("settinkit.dat"));
    // startWarning is the whole message of the load; reason is the part that the close's message
    // repeats.
    struct Case {
        const char* what;
        Bytes bytes;
        fs::perms fileMode, folderMode;
        std::string startWarning, reason;
    };
    // The first file holds a whole world that nobody may open. The second can be read, but its
    // twenty zero bytes are refused as a world, and the folder's mode then stops it from being
    // moved aside.
    const Case cases[] = {
        {"mode 000", smallWorld, fs::perms::none, fs::perms::all,
         "Tiedostoa " + file + " ei voitu lukea: ei käyttöoikeutta. Sen päälle ei tallenneta suljettaessa.",
         "ei käyttöoikeutta"},
        {"refused in a read-only folder", Bytes(20, 0), fs::perms::owner_read | fs::perms::owner_write,
         readOnlyFolder,
         "Tiedostoa " + file + " ei ladattu: se ei ole ehjä kenttä. Sitä ei voitu siirtää talteen: ei " +
             "käyttöoikeutta. Sen päälle ei tallenneta suljettaessa.",
         "se ei ole ehjä kenttä"},
    };
    for (const Case& c : cases) {
        // Each case starts with an open folder and without the last one's autosave and data
        // folder, so a recovery file found below comes from this case.
        fs::permissions(dir, fs::perms::all);
        fs::remove_all("settinkit.dat");
        fs::remove_all(path("data"));
        fs::create_directory(path("data"));
        test::handOver(path("data"));
        test::writeBytes("settinkit.dat", c.bytes);
        test::handOver("settinkit.dat");
        fs::permissions("settinkit.dat", c.fileMode);
        fs::permissions(dir, c.folderMode);
        const std::optional<std::string> warnings = test::asNobody([] {
            FakeToolkit fresh;
            Pää pää(fresh);
            pää.Load();
            // Unload may end the program by throwing ProgramEnded; it is caught here so that the
            // warnings can still be collected.
            try {
                pää.Unload();
            } catch (const ProgramEnded&) {
            }
            std::string all;
            for (const std::string& w : fresh.warnings) all += w + "\n";
            return all;
        });
        // Opened before the assertions, so that a failing one does not leave a read-only folder
        // behind.
        fs::permissions(dir, fs::perms::all);
        ASSERT_TRUE(warnings) << c.what << ": could not run as an unprivileged user";
        const std::optional<std::string> recovery = recoveryFile();
        ASSERT_TRUE(recovery) << c.what;
        // Neither file was loaded, so the world at the close is an empty scene, and that is what
        // is recovered.
        EXPECT_EQ(test::readBytes(*recovery), encodeWorld(Scene{})) << c.what;
        EXPECT_EQ(test::readBytes("settinkit.dat"), c.bytes) << c.what;
        EXPECT_EQ(fs::status("settinkit.dat").permissions(), c.fileMode) << c.what;
        // Exactly two warnings in this order, the load's and then the close's; a third would break
        // the equality.
        EXPECT_EQ(*warnings, c.startWarning + "\nTiedostoa " + file +
                                 " ei korvattu, koska sitä ei voitu käyttää käynnistettäessä: " + c.reason +
                                 ". Kenttä tallennettiin tiedostoon " + quoted(*recovery) + ".\n")
            << c.what;
    }
}

}  // namespace
}  // namespace lumiva
