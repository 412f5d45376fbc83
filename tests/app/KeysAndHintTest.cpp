#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/HelpText.h"
#include "app/Menu.h"
#include "app/Paa.h"
#include "persistence/WorldTestSupport.h"
#include "support/TempFolder.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

// Start-up reads "settinkit.dat" in the current directory, so each test runs in a fresh one.
class KeysAndHintTest : public test::InTempFolderTest {
protected:
    static KeyPress key(KeyPress::Key k, bool control = false, bool shift = false)
    {
        return {k, control, shift};
    }
    bool hintShown() const { return !toolkit.hint.empty(); }

    FakeToolkit toolkit;
    Pää pää{toolkit};
    Scene& scene = pää.scene();
};

// What "settinkit.dat" holds at start-up, and whether the first start's line shows.
struct StartCase {
    const char* name;
    std::optional<test::Bytes> autosave;  // nothing: no file at all
    bool hint;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class HintAtStartTest : public KeysAndHintTest, public testing::WithParamInterface<StartCase> {};

TEST_P(HintAtStartTest, TheLineShowsOnlyWhenNoWorldWasRestored)
{
    if (GetParam().autosave) test::writeBytes("settinkit.dat", *GetParam().autosave);
    pää.Load();
    if (GetParam().hint) {
        EXPECT_EQ(toolkit.hint, firstHintText);
    } else {
        EXPECT_TRUE(toolkit.hints.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Autosaves, HintAtStartTest,
    testing::Values(
        StartCase{"NoFile", std::nullopt, true}, StartCase{"EmptyFile", test::Bytes{}, true},
        StartCase{"AWorld", test::FileBytes{}.i32(0).planet(100, 120, 40, 60, 0x00800000).tail(3, 0, 0).bytes,
                  false},
        // Not a whole world: start-up keeps it aside and warns, and the user is no newcomer.
        StartCase{"ARefusedFile", test::Bytes{7}, false}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The line says what a newcomer needs: the menu, the launch power, the launch and help.
TEST_F(KeysAndHintTest, TheLineNamesTheMenuTheLaunchPowerTheLaunchAndHelp)
{
    const std::string text = firstHintText;
    for (const char* word : {"oikea painike", "valikon", "laukaisuvoima", "kaksoisnapsautuksella", "F1"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

// What the user does first, and whether that takes the line away.
struct FirstActionCase {
    const char* name;
    std::function<void(Pää&, FakeToolkit&)> act;
    bool dismisses;
};

void PrintTo(const FirstActionCase& c, std::ostream* os)
{
    *os << c.name;
}

class HintDismissalTest : public KeysAndHintTest, public testing::WithParamInterface<FirstActionCase> {};

TEST_P(HintDismissalTest, TheLineGoesAtTheFirstRightPressKeyPressOrLaunch)
{
    pää.Load();
    ASSERT_TRUE(hintShown());
    // A launch then leaves the window within a few frames.
    scene.Kuvanopeus = 0;
    scene.LaukaisuVoima = 100;
    GetParam().act(pää, toolkit);
    EXPECT_EQ(hintShown(), !GetParam().dismisses);
    // Once gone, it stays gone: nothing brings it back.
    pää.KeyDown({});
    pää.MouseDown(2, 10, 10);
    EXPECT_FALSE(hintShown());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, HintDismissalTest,
    testing::Values(FirstActionCase{"RightPress", [](Pää& p, FakeToolkit&) { p.MouseDown(2, 900, 700); },
                                    true},
                    FirstActionCase{"AnyKey", [](Pää& p, FakeToolkit&) { p.KeyDown({}); }, true},
                    FirstActionCase{"J", [](Pää& p, FakeToolkit&) { p.KeyDown({KeyPress::Key::J}); }, true},
                    FirstActionCase{"DoubleClick", [](Pää& p, FakeToolkit&) { p.DblClick(); }, true},
                    FirstActionCase{"LaunchFromTheMenu",
                                    [](Pää& p, FakeToolkit&) { p.click(Command::KäyntiinSeis); }, true},
                    FirstActionCase{"LeftPressMoveAndRelease",
                                    [](Pää& p, FakeToolkit&) {
                                        p.MouseDown(1, 900, 700);
                                        p.MouseMove(1, 910, 700);
                                        p.MouseUp(1, 910, 700);
                                    },
                                    false},
                    FirstActionCase{"Hover", [](Pää& p, FakeToolkit&) { p.MouseMove(0, 339, 267); }, false}),
    [](const testing::TestParamInfo<FirstActionCase>& info) { return std::string(info.param.name); });

TEST_F(KeysAndHintTest, JTurnsThePathOnAndOffAndItIsOffAtEveryStart)
{
    test::writeBytes("settinkit.dat",
                     test::FileBytes{}.i32(0).planet(312, 240, 55, 55, 0x00800000).tail(8, 0, 0).bytes);
    pää.Load();
    EXPECT_FALSE(scene.path.on());
    pää.KeyDown(key(KeyPress::Key::J));
    EXPECT_TRUE(scene.path.on());
    // With Ctrl it is another command's key, or none.
    pää.KeyDown(key(KeyPress::Key::J, true));
    EXPECT_TRUE(scene.path.on());
    // Held down, the keyboard's repeats do not switch it to and fro.
    pää.KeyDown({KeyPress::Key::J, false, false, true});
    EXPECT_TRUE(scene.path.on());
    pää.KeyDown(key(KeyPress::Key::J, false, true));
    EXPECT_FALSE(scene.path.on());
}

// J during a flight: the line starts where the satellite is, and turning it off again forgets it.
TEST_F(KeysAndHintTest, JDuringAFlightStartsTheLineThere)
{
    pää.Load();
    pää.Resize();
    scene.LaukaisuVoima = 10;
    scene.Kuvanopeus = 0;
    toolkit.onPump = [this](int pump) {
        if (pump == 4) pää.KeyDown(key(KeyPress::Key::J));
    };
    pää.DblClick();
    ASSERT_FALSE(scene.path.points().empty());
    // Pump 4 comes after three steps from the launch point; its frame's step is the line's first point.
    EXPECT_EQ(scene.path.points().front(), (PathPoint{367 + 40, 267.5f}));
    pää.KeyDown(key(KeyPress::Key::J));
    EXPECT_TRUE(scene.path.points().empty());
}

TEST_F(KeysAndHintTest, F1OpensTheHelpAndClosesItAgain)
{
    pää.Load();
    pää.KeyDown(key(KeyPress::Key::F1));
    EXPECT_TRUE(toolkit.helpIsOpen);
    EXPECT_EQ(toolkit.helpText, helpText());
    pää.KeyDown(key(KeyPress::Key::F1));
    EXPECT_FALSE(toolkit.helpIsOpen);
    pää.KeyDown({KeyPress::Key::F1, false, false, true});
    EXPECT_FALSE(toolkit.helpIsOpen) << "a repeat of a key held down";
    // Closed by its own close box, the next F1 opens it again rather than closing it.
    pää.KeyDown(key(KeyPress::Key::F1));
    toolkit.helpIsOpen = false;
    pää.KeyDown(key(KeyPress::Key::F1));
    EXPECT_TRUE(toolkit.helpIsOpen);
}

// The help tells of every menu item by its caption, every key, and where the world is kept.
TEST_F(KeysAndHintTest, TheHelpNamesEveryMenuItemEveryKeyAndTheAutosave)
{
    const std::string text = helpText();
    std::function<void(const std::vector<MenuEntry>&)> visit = [&](const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& e : entries) {
            const std::string caption =
                e.caption.ends_with("...") ? e.caption.substr(0, e.caption.size() - 3) : e.caption;
            EXPECT_NE(text.find(caption), std::string::npos) << caption;
            visit(e.children);
        }
    };
    visit(valiMenu(scene, true));
    for (const char* word :
         {"Kaksoisnapsautus", "kahvat", "Vetäminen", "Oikea painike", "| J |", "| F1 |", "Ctrl+Z",
          "Ctrl+Shift+Z", "Ctrl+Y", "settinkit.dat", "ohje", "sekunnin kuluessa jokaisesta muutoksesta"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace lumiva
