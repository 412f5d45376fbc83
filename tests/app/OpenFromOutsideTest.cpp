// A world named from outside the window (the command line, another start) opens as "Lataa kenttä..." opens
// the chosen file: after the restored world, one undo step back to it, and the autosave keeps what is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Paa.h"
#include "history/HistoryKeys.h"
#include "persistence/WorldFormat.h"
#include "persistence/WorldTestSupport.h"
#include "support/TempFolder.h"
#include "support/WritesAtOnce.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

const KeyPress ctrlZ{KeyPress::Key::Z, true, false};
const KeyPress ctrlY{KeyPress::Key::Y, true, false};

// The autosave holds planet 0 and one more; the file to open, planet 0 alone somewhere else.
const test::Bytes autosaved = test::FileBytes{}
                                  .i32(1)
                                  .planet(312, 240, 55, 55, 0x00800000)
                                  .planet(500, 600, 40, 50, 0x00112233)
                                  .tail(4, 0.5f, 0)
                                  .bytes;
const test::Bytes opened = test::FileBytes{}.i32(0).planet(100, 120, 40, 60, 0x00008000).tail(9, 1.5f, 255).bytes;

class OpenFromOutsideTest : public test::InTempFolderTest {
protected:
    void SetUp() override
    {
        InTempFolderTest::SetUp();
        test::writeBytes("settinkit.dat", autosaved);
    }
    // Lets the autosave's time come and go.
    void afterASecond() { toolkit.advance(1.5); }

    FakeToolkit toolkit;
    Pää pää{toolkit, DialogFolder::ProgramOrCurrent, std::make_unique<test::WritesAtOnce>()};
    Scene& scene = pää.scene();
};

TEST_F(OpenFromOutsideTest, AWholeWorldFollowsTheRestoredOneAndOneUndoBringsThatBack)
{
    test::writeBytes(path("toinen.dat"), opened);
    pää.Load(path("toinen.dat"));
    EXPECT_TRUE(toolkit.warnings.empty());
    EXPECT_EQ(encodeWorld(scene), opened);
    EXPECT_EQ(scene.Öörth.box(), (Box{100, 120, 40, 60}));
    EXPECT_TRUE(toolkit.maximised);
    afterASecond();
    EXPECT_EQ(test::readBytes("settinkit.dat"), opened) << "the autosave keeps the opened world";

    pää.KeyDown(ctrlZ);
    EXPECT_EQ(encodeWorld(scene), autosaved);
    pää.KeyDown(ctrlZ);
    EXPECT_EQ(encodeWorld(scene), autosaved) << "one step only: the restored world is the history's start";
    afterASecond();
    EXPECT_EQ(test::readBytes("settinkit.dat"), autosaved);
    pää.KeyDown(ctrlY);
    EXPECT_EQ(encodeWorld(scene), opened);
}

// What "Lataa kenttä..." says of a file it cannot use, it says of one named from outside; the restored
// world stays, with nothing to undo, and its file is not written again.
TEST_F(OpenFromOutsideTest, AFileThatCannotBeUsedIsWarnedOfAndTheRestoredWorldStays)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& name)> make;
        std::string warning;
    };
    const Case cases[] = {
        {"a short file",
         [](const std::string& name) { test::writeBytes(name, test::FileBytes{}.i32(3).bytes); },
         "\" ei ladattu: "},
        {"a missing file", [](const std::string&) {}, "\" ei löytynyt."},
        {"a folder", [](const std::string& name) { std::filesystem::create_directory(test::utf8Path(name)); },
         "\" ei voitu lukea: "},
    };
    for (const Case& c : cases) {
        const std::string name = path(std::string("kenttä ") + c.what);
        c.make(name);
        FakeToolkit toolkit;
        Pää pää{toolkit, DialogFolder::ProgramOrCurrent, std::make_unique<test::WritesAtOnce>()};
        const auto writtenAt = std::filesystem::last_write_time("settinkit.dat");
        pää.Load(name);
        ASSERT_EQ(toolkit.warnings.size(), 1u) << c.what;
        EXPECT_EQ(toolkit.warnings.front().rfind("Tiedostoa \"" + name + c.warning, 0), 0u)
            << c.what << ": " << toolkit.warnings.front();
        EXPECT_EQ(encodeWorld(pää.scene()), autosaved) << c.what;
        pää.KeyDown(ctrlZ);
        EXPECT_EQ(encodeWorld(pää.scene()), autosaved) << c.what;
        toolkit.advance(1.5);
        EXPECT_EQ(std::filesystem::last_write_time("settinkit.dat"), writtenAt) << c.what;
        EXPECT_TRUE(toolkit.maximised) << c.what;
    }
}

// Handed over while the user drags a planet, the world replaces the one the drag held: the drag ends.
TEST_F(OpenFromOutsideTest, AWorldOpenedDuringADragEndsTheDrag)
{
    test::writeBytes(path("toinen.dat"), opened);
    pää.Load();
    pää.MouseMove(0, 520, 620);  // inside planet 1
    pää.MouseDown(1, 520, 620);
    ASSERT_NE(scene.RaahausTila, 0);
    pää.openWorldFile(path("toinen.dat"));
    EXPECT_EQ(scene.RaahausTila, 0);
    pää.MouseMove(1, 560, 660);
    pää.MouseUp(1, 560, 660);
    EXPECT_EQ(encodeWorld(scene), opened) << "nothing moved after the world was replaced";
}

}  // namespace
}  // namespace lumiva
