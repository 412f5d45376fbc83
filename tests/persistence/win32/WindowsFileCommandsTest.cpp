#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Paa.h"
#include "persistence/FileCommandsFixture.h"
#include "persistence/WorldFormat.h"
#include "persistence/WorldTestSupport.h"
#include "persistence/win32/WinFiles.h"
#include "support/ReadOnly.h"

namespace lumiva {
namespace {

using test::Bytes;
using test::quoted;
using test::smallWorld;
namespace fs = std::filesystem;

// What another program's hold on a world file does on Windows, where an open file may keep others from
// reading, writing or replacing it, and a file may be marked read-only: the save, the load and the close's
// autosave each say why in Finnish, and the file stays as the other program has it.
struct Hold {
    const char* what;
    std::function<std::unique_ptr<winfiles::Handle>(const std::string& name)> take;
    const char*
        saveReason;  // nothing: Wine's answer is not what Windows itself may answer, any reason will do
    const char* loadReason;  // nothing: it loads
};

std::unique_ptr<winfiles::Handle> openedBy(const std::string& name, DWORD access, DWORD sharing)
{
    auto held = std::make_unique<winfiles::Handle>(::CreateFileW(winfiles::systemName(name).c_str(), access,
                                                                 sharing, nullptr, OPEN_EXISTING,
                                                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(held->valid()) << name;
    return held;
}

constexpr const char* heldOpen = "toinen ohjelma pitää tiedostoa auki";

const Hold holds[] = {
    {"open, shared with no one",
     [](const std::string& name) { return openedBy(name, GENERIC_READ | GENERIC_WRITE, 0); }, heldOpen,
     heldOpen},
    {"open for reading, shared for reading",
     [](const std::string& name) { return openedBy(name, GENERIC_READ, FILE_SHARE_READ); }, heldOpen,
     nullptr},
    // Windows may let a file shared for deleting be replaced; Wine refuses.
    {"open for reading, shared for everything",
     [](const std::string& name) {
         return openedBy(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
     },
     nullptr, nullptr},
    {"marked read-only",
     [](const std::string& name) {
         test::makeReadOnly(test::utf8Path(name));
         return std::unique_ptr<winfiles::Handle>();
     },
     "ei käyttöoikeutta", nullptr},
};

class WindowsFileCommandsTest : public test::FileCommandsTest {
protected:
    /// What follows the file's name in a warning of `reason`, up to its full stop.
    static void expectWarning(const std::vector<std::string>& warnings, const std::string& start,
                              const char* reason, const std::string& end)
    {
        ASSERT_EQ(warnings.size(), 1u);
        const std::string& w = warnings[0];
        EXPECT_EQ(w.rfind(start, 0), 0u) << w;
        if (reason) {
            EXPECT_EQ(w, start + reason + end);
        } else {
            EXPECT_GT(w.size(), start.size() + end.size()) << w;
            EXPECT_EQ(w.substr(w.size() - end.size()), end) << w;
        }
    }
};

// A file held can be neither saved over nor, when it is not shared for reading, read; either way it stays
// byte for byte, and the scene too when it is not read.
TEST_F(WindowsFileCommandsTest, AFileAnotherProgramHoldsIsSavedOverOrReadOnlyAsItsHoldAllows)
{
    test::makeBusy(scene, 2);
    const std::string name = path("kenttä öisin.dat");
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.what);
        test::makeWritable(test::utf8Path(name));
        test::writeBytes(name, smallWorld);
        {
            const std::unique_ptr<winfiles::Handle> held = h.take(name);
            const test::SceneState before(scene);
            toolkit.warnings.clear();
            toolkit.fileAnswers = {name};
            SavetaClick(scene, toolkit);
            expectWarning(toolkit.warnings, "Kenttää ei voitu tallentaa tiedostoon " + quoted(name) + ": ",
                          h.saveReason, ".");
            toolkit.warnings.clear();
            toolkit.fileAnswers = {name};
            LoudClick(scene, toolkit);
            if (h.loadReason) {
                expectWarning(toolkit.warnings,
                              "Tiedostoa " + quoted(name) + " ei voitu lukea: ", h.loadReason, ".");
                EXPECT_TRUE(test::SceneState(scene) == before);
            } else {
                EXPECT_TRUE(toolkit.warnings.empty()) << toolkit.warnings[0];
                EXPECT_EQ(encodeWorld(scene), smallWorld);
                test::makeBusy(scene, 2);
            }
        }
        EXPECT_EQ(test::readBytes(name), smallWorld);
    }
}

// The close's autosave over a held "settinkit.dat" goes to a recovery file, and the message says why.
TEST_F(WindowsFileCommandsTest, TheCloseAutosaveOfAHeldFileGoesToARecoveryFile)
{
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.what);
        fs::remove_all(path("data"));
        test::makeWritable("settinkit.dat");
        test::writeBytes("settinkit.dat", smallWorld);
        FakeToolkit fresh;
        Pää pää(fresh);
        pää.Load();
        test::addPlanet(pää.scene(), {100, 100, 20, 20}, 0x00FFFFFF);
        {
            const std::unique_ptr<winfiles::Handle> held = h.take(path("settinkit.dat"));
            EXPECT_THROW(pää.Unload(), ProgramEnded);
        }
        EXPECT_TRUE(fresh.ended);
        EXPECT_EQ(fresh.endStatus, 0) << "the world is kept";
        const std::optional<std::string> recovery = recoveryFile();
        ASSERT_TRUE(recovery);
        EXPECT_EQ(test::readBytes(*recovery), encodeWorld(pää.scene()));
        EXPECT_EQ(test::readBytes("settinkit.dat"), smallWorld);
        expectWarning(fresh.warnings,
                      "Kenttää ei voitu tallentaa tiedostoon " + quoted(path("settinkit.dat")) + ": ",
                      h.saveReason, ". Kenttä tallennettiin tiedostoon " + quoted(*recovery) + ".");
    }
}

// Names that Linux takes and Windows does not: too long a part, characters Windows keeps for itself, and
// the names of its devices in any folder. Neither the save nor the load touches anything, and each says
// why in Finnish.
TEST_F(WindowsFileCommandsTest, NamesWindowsRefusesAreRefusedInFinnishAndTouchNothing)
{
    struct Case {
        std::string name;
        const char* reason;
    };
    const Case cases[] = {
        {path(std::string(256, 'n') + ".dat"), "nimi tai polku on liian pitkä"},
        {path("kenttä?.dat"), "nimessä on merkkejä, joita Windows ei salli"},
        {path("a<b>.dat"), "nimessä on merkkejä, joita Windows ei salli"},
        {path("CON"), "se ei ole tavallinen tiedosto"},
        {path("nul.dat"), "se ei ole tavallinen tiedosto"},
        {path("com1.dat"), "se ei ole tavallinen tiedosto"},
    };
    test::makeBusy(scene, 2);
    const test::SceneState before(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A device's name is shown as Windows names it: "\\.\CON".
        const std::string shown = quoted(fullPath(c.name));
        toolkit.warnings.clear();
        toolkit.fileAnswers = {c.name};
        SavetaClick(scene, toolkit);
        EXPECT_EQ(toolkit.warnings, std::vector<std::string>{"Kenttää ei voitu tallentaa tiedostoon " +
                                                             shown + ": " + c.reason + "."});
        toolkit.warnings.clear();
        toolkit.fileAnswers = {c.name};
        LoudClick(scene, toolkit);
        EXPECT_EQ(toolkit.warnings,
                  std::vector<std::string>{"Tiedostoa " + shown + " ei voitu lukea: " + c.reason + "."});
        EXPECT_TRUE(test::SceneState(scene) == before);
    }
    EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace lumiva
