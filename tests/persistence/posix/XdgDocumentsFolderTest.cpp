/*
 * Checks how the documents folder is found from the text of user-dirs.dirs, and that the file
 * dialogs open there. The parameterised cases hand text and a home folder straight to
 * documentsEntry and touch neither files nor the environment. The fixture below them makes a home
 * in a temporary folder, points HOME at it and puts the environment back afterwards. Its tests
 * change the files or variables step by step and call dialogFolders() after each change, which
 * starts a new Pää every time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "app/Paa.h"
#include "persistence/DocumentsFolder.h"
#include "support/TempFolder.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
// No documents value means that the text gives no usable folder.
struct EntryCase {
    const char* name;
    const char* userDirs;
    std::optional<std::string> documents;
};

class DocumentsEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(DocumentsEntry, ReadsTheUserFoldersFile)
{
    EXPECT_EQ(documentsEntry(GetParam().userDirs, "/home/u"), GetParam().documents);
}

// With the home "/home/u", "$HOME/Asiakirjat" becomes "/home/u/Asiakirjat", and the closing slash
// of "/srv/paperit/" is dropped. Of two entries the later one counts, even when indented. An entry
// that is only the home folder, is relative or lacks its closing quote gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, DocumentsEntry,
    testing::Values(EntryCase{"UnderHome",
                              "XDG_DESKTOP_DIR=\"$HOME/Työpöytä\"\nXDG_DOCUMENTS_DIR=\"$HOME/Asiakirjat\"\n",
                              "/home/u/Asiakirjat"},
                    EntryCase{"Absolute", "XDG_DOCUMENTS_DIR=\"/srv/paperit/\"", "/srv/paperit"},
                    EntryCase{"LastOneCounts",
                              "XDG_DOCUMENTS_DIR=\"$HOME/A\"\n  XDG_DOCUMENTS_DIR=\"$HOME/B\"\n",
                              "/home/u/B"},
                    EntryCase{"HomeItselfMeansNone", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", std::nullopt},
                    EntryCase{"CommentedOut", "# XDG_DOCUMENTS_DIR=\"$HOME/Asiakirjat\"\n", std::nullopt},
                    EntryCase{"RelativeIsIgnored", "XDG_DOCUMENTS_DIR=\"Asiakirjat\"\n", std::nullopt},
                    EntryCase{"UnclosedQuote", "XDG_DOCUMENTS_DIR=\"$HOME/Asiakirjat\n", std::nullopt},
                    EntryCase{"OtherFoldersOnly", "XDG_MUSIC_DIR=\"$HOME/Musiikki\"\n", std::nullopt},
                    EntryCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return info.param.name; });

// A start from the desktop menu: the dialogs open in the documents folder that the user folders' file
// names when it is there, and in the home folder otherwise, whatever the current directory.
class DesktopDialogFolderTest : public test::TempFolderTest {
protected:
    // The base class goes first, as dir and path() are used right after it.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(dir / "home" / ".config");
        std::filesystem::create_directories(dir / "data");
        // The current directory is neither the home nor a documents folder, so a dialog that
        // opened there would fail the comparison.
        std::filesystem::current_path(dir / "data");
        ::setenv("HOME", path("home").c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        // A variable that was unset before is unset again, since an empty value is not the same as
        // none.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            if (saved_[name])
                ::setenv(name, saved_[name]->c_str(), 1);
            else
                ::unsetenv(name);
        }
        TempFolderTest::TearDown();
    }
    // The folder must exist already, as an ofstream makes none and would fail without a word. An
    // earlier file is overwritten, and the temporary stream is closed at the end of the statement,
    // so the text is there for the next start.
    void writeUserDirs(const std::string& folder, const std::string& text)
    {
        std::ofstream(folder + "/user-dirs.dirs") << text;
    }
    /// Where Pää's save and load dialogs open, as after a start from the menu.
    std::pair<std::string, std::string> dialogFolders()
    {
        FakeToolkit toolkit;
        // A program folder is given so that the tests would notice if the dialogs opened in it.
        toolkit.folder = path("bin");
        toolkit.fileAnswers = {std::nullopt, std::nullopt};
        Pää pää(toolkit, DialogFolder::DocumentsOrHome);
        pää.click(Command::Saveta);
        pää.click(Command::Loud);
        // Two empty names match no expected folder, so a missing or repeated dialog fails the
        // caller's comparison instead of being indexed.
        if (toolkit.saveDialogs.size() != 1 || toolkit.openDialogs.size() != 1) return {};
        return {toolkit.saveDialogs[0].startFolder, toolkit.openDialogs[0].startFolder};
    }

private:
    // Filled while the fixture is constructed, which GoogleTest does before SetUp changes the
    // variables.
    std::map<std::string, std::optional<std::string>> saved_ = [] {
        std::map<std::string, std::optional<std::string>> kept;
        // The value is copied, since the pointer from getenv need not outlive a later setenv.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            kept[name] = std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt;
        return kept;
    }();
};

TEST_F(DesktopDialogFolderTest, TheDocumentsFolderWhenItIsThereOtherwiseHome)
{
    const std::string home = path("home");
    std::filesystem::create_directory(dir / "bin");  // a program folder that takes files is not used
    EXPECT_EQ(dialogFolders(), std::pair(home, home)) << "no user folders' file";

    writeUserDirs(home + "/.config", "XDG_DOCUMENTS_DIR=\"$HOME/Asiakirjat\"\n");
    EXPECT_EQ(dialogFolders(), std::pair(home, home)) << "the file names a folder that is not there";

    // Only the folder is new; the user folders' file is still the one written above, so it is the
    // folder's being there that changes the answer.
    std::filesystem::create_directory(dir / "home" / "Asiakirjat");
    EXPECT_EQ(dialogFolders(), std::pair(home + "/Asiakirjat", home + "/Asiakirjat"));

    // The name now exists but is no folder, which must count the same as a missing one.
    std::ofstream(path("home/Asiakirjat2")) << "a file, not a folder";
    writeUserDirs(home + "/.config", "XDG_DOCUMENTS_DIR=\"$HOME/Asiakirjat2\"\n");
    EXPECT_EQ(dialogFolders(), std::pair(home, home)) << "the file names a file";
}

TEST_F(DesktopDialogFolderTest, TheUserFoldersFileIsReadFromTheConfigurationFolder)
{
    std::filesystem::create_directories(dir / "config");
    std::filesystem::create_directory(dir / "paperit");
    // An absolute entry, outside the home folder, so the answer cannot come from the fallback to
    // home.
    writeUserDirs(path("config"), "XDG_DOCUMENTS_DIR=\"" + path("paperit") + "\"\n");
    ::setenv("XDG_CONFIG_HOME", path("config").c_str(), 1);
    EXPECT_EQ(dialogFolders().first, path("paperit"));
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask: ~/.config has no file here.
    ::setenv("XDG_CONFIG_HOME", "config", 1);
    EXPECT_EQ(dialogFolders().first, path("home"));
}

}  // namespace
}  // namespace lumiva
