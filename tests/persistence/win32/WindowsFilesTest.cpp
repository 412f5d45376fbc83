/*
 * Checks the calls that replace, read, identify and set aside files on Windows. The tests prepare
 * files with direct wide-character system calls, so that a fault in replaceFile cannot hide in the
 * set-up, then run the call and compare the contents left behind. Several also list or count the
 * names in the folder, where a forgotten temporary file would show as one too many. The data
 * folder test at the end touches no files: it passes the two environment values as arguments.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/AtomicReplace.h"
#include "persistence/DataFolder.h"
#include "persistence/FileAccess.h"
#include "persistence/FileIdentity.h"
#include "persistence/FreeName.h"
#include "persistence/Reason.h"
#include "persistence/win32/WinFiles.h"
#include "support/TempFolder.h"

namespace lumiva {
namespace {

using Bytes = std::vector<std::uint8_t>;
using winfiles::systemName;

// The file calls on Windows, against the real file system: each write whole or not at all, the reasons a
// user meets in Finnish, and names in any script and of any length the system allows.
class WindowsFilesTest : public test::TempFolderTest {
protected:
    // Not through std::filesystem, whose narrow names are no UTF-8 on Windows.
    std::string file(const std::string& name) const { return dir.string() + "\\" + name; }

    // The folders of a path deeper than std::filesystem reaches on Windows, deepest first.
    static void removeFolders(std::string folder, const std::string& down_to)
    {
        // From "C:\t\a\b" down to "C:\t" this removes b, then a, and stops when the lengths are
        // equal. Only lengths are compared, so down_to must be a folder above the first one.
        // RemoveDirectoryW takes only empty folders, so files must be deleted beforehand.
        while (folder.size() > down_to.size()) {
            ::RemoveDirectoryW(systemName(folder).c_str());
            folder.resize(folder.rfind('\\'));
        }
    }

    // Writes a file directly, emptying one that is already there. It returns void because the
    // ASSERT macros need that; a failed one leaves only this function, and the test goes on. The
    // handle is closed on return, so its refusal to share does not disturb the call under test.
    static void put(const std::string& name, const Bytes& bytes)
    {
        winfiles::Handle f(::CreateFileW(systemName(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(f.valid()) << name;
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    }

    // Reads at most 1 << 20 bytes, one mebibyte, far more than the longest contents here, 93
    // bytes. A failed read is recorded as a test failure with its reason, and whatever bytes came
    // are still returned.
    static Bytes contents(const std::string& name)
    {
        const FileContents read = readFileStart(name, 1 << 20);
        EXPECT_EQ(read.status, FileContents::Status::Read) << name << ": " << reasonText(read.reason);
        return read.bytes;
    }

    // The names in the folder, wide, so that nothing depends on a code page.
    std::vector<std::wstring> wideNames() const
    {
        std::vector<std::wstring> found;
        WIN32_FIND_DATAW entry{};
        const HANDLE search = ::FindFirstFileW((winfiles::wide(dir.string()) + L"\\*").c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE) return found;
        // FindFirstFileW has already filled in the first entry, so the body runs before the next
        // one is asked for.
        do {
            const std::wstring name = entry.cFileName;
            if (name != L"." && name != L"..") found.push_back(name);
        } while (::FindNextFileW(search, &entry));
        ::FindClose(search);
        return found;
    }

    // The three contents differ in both length and fill byte, so a mix of two, or a new file with
    // an old tail, equals none of them.
    const Bytes world = Bytes(53, 7);
    const Bytes older = Bytes(93, 1);
    const Bytes other = Bytes(73, 2);
};

TEST_F(WindowsFilesTest, AReplacedFileHoldsExactlyTheNewBytesAndNothingIsLeftBeside)
{
    // One plain name and one with characters beyond ASCII, to show that names pass through whole.
    for (const std::string name : {"settinkit.dat", "Kenttä öisin – 月.dat"}) {
        SCOPED_TRACE(name);
        put(file(name), older);
        ASSERT_EQ(replaceFile(file(name), world), std::nullopt);
        EXPECT_EQ(contents(file(name)), world);
        // A new file of that name too, never a second one.
        ASSERT_EQ(replaceFile(file(name + ".uusi"), world), std::nullopt);
        EXPECT_EQ(contents(file(name + ".uusi")), world);
    }
    std::vector<std::wstring> names = wideNames();
    // The system promises no order of names, so they are sorted before the comparison.
    std::sort(names.begin(), names.end());
    const std::vector<std::wstring> expected = {L"Kenttä öisin – 月.dat", L"Kenttä öisin – 月.dat.uusi",
                                                L"settinkit.dat", L"settinkit.dat.uusi"};
    EXPECT_EQ(names, expected);
}

// Each refusal leaves the old file as it was, takes no temporary file with it, and tells why in Finnish.
TEST_F(WindowsFilesTest, AFailedReplaceLeavesTheOldFileAndSaysWhy)
{
    // arrange puts the obstacle in the way, and held keeps a handle open for as long as the
    // replace runs. write is the call that replaceFile is given for writing its bytes.
    struct Case {
        const char* what;
        std::function<void(const std::string& target, std::optional<winfiles::Handle>& held)> arrange;
        WriteCall write;
        const char* reason;
    };
    // Fails as a write to a full disk would, with the error code set and -1 returned, so no disk
    // has to be filled. The code is set last before the return, as another system call might
    // change it.
    const WriteCall diskFull = [](int, const std::uint8_t*, std::size_t) -> ssize_t {
        ::SetLastError(ERROR_DISK_FULL);
        return -1;
    };
    const Case cases[] = {
        {"held open by another program",
         [](const std::string& target, std::optional<winfiles::Handle>& held) {
             // A sharing mode of 0 keeps everyone else from opening the file to read, write or
             // delete while this handle lives.
             held.emplace(::CreateFileW(systemName(target).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
             ASSERT_TRUE(held->valid());
         },
         systemWrite, "toinen ohjelma pitää tiedostoa auki"},
        {"marked read-only",
         [](const std::string& target, std::optional<winfiles::Handle>&) {
             ASSERT_TRUE(::SetFileAttributesW(systemName(target).c_str(), FILE_ATTRIBUTE_READONLY));
         },
         systemWrite, "ei käyttöoikeutta"},
        {"disk full", [](const std::string&, std::optional<winfiles::Handle>&) {}, diskFull, "levy on täynnä"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a file of its own, which the count at the end relies on.
        const std::string target = file(std::string(c.what) + ".dat");
        put(target, older);
        std::optional<winfiles::Handle> held;
        c.arrange(target, held);
        const std::optional<Reason> failure = replaceFile(target, world, c.write);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(reasonText(*failure), c.reason);
        // The hold must end before the contents are read, or the reading would be refused as well.
        held.reset();
        EXPECT_EQ(contents(target), older);
        ::SetFileAttributesW(systemName(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    // One file for each case is left; a temporary file from a failed replace would raise the
    // count.
    EXPECT_EQ(wideNames().size(), std::size(cases));
}

TEST_F(WindowsFilesTest, NamesThatAreNoFileAreRefusedInFinnish)
{
    ASSERT_TRUE(::CreateDirectoryW(systemName(file("kansio")).c_str(), nullptr));
    struct Case {
        std::string name;
        const char* reason;
    };
    // The three ways to fail are a target that is a folder, a parent folder that does not exist,
    // and a single name of 304 characters, where Windows file systems commonly allow 255.
    const Case cases[] = {
        {file("kansio"), "se on kansio"},
        {file("ei-ole") + "\\settinkit.dat", "tiedostoa tai kansiota ei ole"},
        {file(std::string(300, 'n') + ".dat"), "nimi tai polku on liian pitkä"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Reason> failure = replaceFile(c.name, world);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(reasonText(*failure), c.reason);
    }
    // Reading tells two things apart: a folder is a failure with a reason, while a file that is
    // not there is Missing.
    const FileContents folder = readFileStart(file("kansio"), 100);
    EXPECT_EQ(folder.status, FileContents::Status::Failed);
    EXPECT_EQ(reasonText(folder.reason), "se on kansio");
    EXPECT_EQ(readFileStart(file("puuttuu.dat"), 100).status, FileContents::Status::Missing);
}

// A folder deeper than the old limit of 260 characters: made, written, read and recognised.
TEST_F(WindowsFilesTest, APathLongerThanTheOldLimitWorksLikeAShortOne)
{
    const std::string top = dir.string();
    std::string folder = top;
    while (folder.size() < 400) folder += "\\syvä kansio " + std::to_string(folder.size());
    // One call makes every level below the test's folder. The loop above puts the length so far
    // into each part's name, which keeps the names different.
    ASSERT_EQ(makePrivateFolders(folder).failure, std::nullopt);
    const std::string target = folder + "\\settinkit.dat";
    // The first replace creates the file and the second finds it there, so both ways are tried on
    // the long path.
    ASSERT_EQ(replaceFile(target, older), std::nullopt);
    const std::optional<FileIdentity> before = identityOf(target);
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(replaceFile(target, world), std::nullopt);
    EXPECT_EQ(contents(target), world);
    // Replaced by a new file: another file of the system, though of the same name.
    EXPECT_TRUE(changedByAnother(before, identityOf(target)));
    // A path that is already full comes back unchanged, with no long-path prefix for the user to
    // see.
    EXPECT_EQ(fullPath(target), target);
    ::DeleteFileW(systemName(target).c_str());
    // The file was deleted just above, since a folder that still holds it could not be removed.
    removeFolders(folder, top);
}

TEST_F(WindowsFilesTest, AnotherProgramsWriteChangesTheIdentity)
{
    const std::string target = file("settinkit.dat");
    put(target, world);
    const std::optional<FileIdentity> seen = identityOf(target);
    ASSERT_TRUE(seen.has_value());
    // Two looks with no write between them must agree, or every save would seem to meet another
    // program's change.
    EXPECT_EQ(identityOf(target), seen);
    EXPECT_EQ(seen->size, static_cast<std::int64_t>(world.size()));
    // The file goes from 53 to 93 bytes, so the size alone already tells the two identities apart.
    put(target, older);
    EXPECT_TRUE(changedByAnother(seen, identityOf(target)));
    EXPECT_EQ(identityOf(dir.string()), std::nullopt);  // a folder is no file
}

TEST_F(WindowsFilesTest, KeptAndNewFilesNeverReplaceAnEarlierOne)
{
    const std::string kept = file("settinkit.dat.rikki");
    put(kept, older);
    put(file("settinkit.dat"), world);
    // The wished name is taken, so the file goes to "settinkit.dat.rikki.1" and the earlier one
    // keeps its contents.
    const PlacedFile aside = keepAside(file("settinkit.dat"), kept);
    ASSERT_EQ(aside.failure, std::nullopt);
    EXPECT_EQ(aside.name, kept + ".1");
    EXPECT_EQ(contents(kept), older);
    EXPECT_EQ(contents(kept + ".1"), world);

    // Here the number goes before the extension: "talteen.dat" is free the first time, and the
    // second file becomes "talteen-1.dat".
    const PlacedFile first = writeNewFile(file("talteen"), ".dat", world);
    const PlacedFile second = writeNewFile(file("talteen"), ".dat", older);
    EXPECT_EQ(first.name, file("talteen.dat"));
    EXPECT_EQ(second.name, file("talteen-1.dat"));
    EXPECT_EQ(contents(second.name), older);
}

// The autosave's replace looks at the file first, with the folder locked against other Lumivas: what the
// look decides is done, and a file another program wrote after the look is never written over.
TEST_F(WindowsFilesTest, AWatchedReplaceDoesWhatTheLookDecidedAndSparesALaterWrite)
{
    const std::string target = file("settinkit.dat");
    // decision is what the callback answers, and writtenMeanwhile makes it write the file first,
    // as another program might. left points to the contents that the target must have afterwards.
    struct Case {
        const char* what;
        ReplaceDecision decision;
        bool writtenMeanwhile;
        WatchedReplace::Result result;
        const Bytes* left;
    };
    const Case cases[] = {
        {"replaced", ReplaceDecision::Replace, false, WatchedReplace::Result::Replaced, &world},
        {"kept", ReplaceDecision::Keep, false, WatchedReplace::Result::Kept, &older},
        {"refused", ReplaceDecision::Refuse, false, WatchedReplace::Result::Refused, &older},
        {"written by another after the look", ReplaceDecision::Replace, true, WatchedReplace::Result::Displaced,
         &other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one target, so each begins by putting the older contents back.
        put(target, older);
        const std::optional<FileIdentity> before = identityOf(target);
        std::optional<FileIdentity> seen;
        const WatchedReplace done = replaceWatchedFile(target, world, [&](const std::optional<FileIdentity>& found) {
            seen = found;
            // Inside the callback the identity has been taken but the replace has not been done,
            // which is just the gap where another program's write could be lost. The answer is
            // still Replace, yet the result must be Displaced with the other bytes in place.
            if (c.writtenMeanwhile) put(target, other);
            return c.decision;
        });
        // The callback must have been shown the file as it was before the call, not as the write
        // inside the callback left it.
        EXPECT_EQ(seen, before);
        EXPECT_EQ(done.result, c.result);
        EXPECT_EQ(contents(target), *c.left);
        // After a replace, written is the identity of the new file, so it can be compared with a
        // later look. The other results are not checked for it.
        if (c.result == WatchedReplace::Result::Replaced) {
            EXPECT_EQ(done.written, identityOf(target));
        }
    }
    EXPECT_EQ(wideNames().size(), 1u);  // no temporary left beside it
}

TEST(WindowsDataFolderTest, TheWorldLivesInTheRoamingApplicationData)
{
    struct Case {
        const char* appData;
        const char* profile;
        std::optional<std::string> folder;
    };
    // The application data folder is used when it is absolute. When it is missing, or relative as
    // "suhteellinen" is, the profile with "AppData\Roaming" takes its place, and a network path
    // such as "\\palvelin\koti" counts as absolute there. With neither value there is no folder at
    // all.
    const Case cases[] = {
        {"C:\\Users\\Maija\\AppData\\Roaming", "C:\\Users\\Maija", "C:\\Users\\Maija\\AppData\\Roaming\\Lumiva"},
        {nullptr, "C:\\Users\\Maija", "C:\\Users\\Maija\\AppData\\Roaming\\Lumiva"},
        {"suhteellinen", "\\\\palvelin\\koti", "\\\\palvelin\\koti\\AppData\\Roaming\\Lumiva"},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(lumivaDataFolder(c.appData, c.profile), c.folder);
}

}  // namespace
}  // namespace lumiva
