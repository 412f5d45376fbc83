#include "persistence/FileAccess.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "persistence/AtomicReplace.h"
#include "persistence/FileAccessWorlds.h"
#include "persistence/InPlaceWrite.h"
#include "support/FailingWrites.h"
#include "support/SystemErrors.h"
#include "support/Unprivileged.h"

namespace lumiva {
namespace {

using test::Bytes;
namespace fs = std::filesystem;

// What only POSIX systems have: named pipes and sockets among the files, permission bits that bind the user
// (checked as "nobody"), and PATH_MAX.
class PosixFileAccessTest : public test::TempFolderTest {};

using test::oldWorld;
using test::worldOfPlanets;

TEST_F(PosixFileAccessTest, NamesThatAreNotRegularFilesAreRefusedAtOnceAndLeftAsTheyWere)
{
    fs::create_directory(path("folder"));
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0666), 0);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path("socket").copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(socket);

    struct Case {
        const char* name;
        fs::file_type type;
        Reason reason;
    };
    const Case cases[] = {
        {"folder", fs::file_type::directory, Reason::system(EISDIR)},
        {"pipe", fs::file_type::fifo, Reason::notRegularFile()},
        {"socket", fs::file_type::socket, Reason::notRegularFile()},
    };
    for (const Case& c : cases) {
        // Opening the pipe for reading would wait for a writer that never comes: this must return at once.
        const FileContents read = readFileStart(path(c.name), 100);
        EXPECT_EQ(read.status, FileContents::Status::Failed) << c.name;
        EXPECT_EQ(read.reason, c.reason) << c.name;
        EXPECT_EQ(replaceFile(path(c.name), oldWorld), c.reason) << c.name;
        EXPECT_EQ(writeInPlace(path(c.name), oldWorld), c.reason) << c.name;
        EXPECT_EQ(fs::symlink_status(path(c.name)).type(), c.type) << c.name;
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"folder", "pipe", "socket"}));
}

TEST_F(PosixFileAccessTest, AFileTheUserMayNotWriteIsRefusedAndLeftByteForByte)
{
    test::handOver(dir);
    test::writeBytes(path("w"), oldWorld);
    test::handOver(path("w"));
    fs::permissions(path("w"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto refusal = test::asNobody([&] {
        const std::optional<Reason> failure = replaceFile(path("w"), worldOfPlanets(3));
        return failure ? reasonText(*failure) : "saved";
    });
    EXPECT_EQ(refusal, "ei käyttöoikeutta");
    EXPECT_EQ(test::readBytes(path("w")), oldWorld);
    EXPECT_EQ(names(), std::vector<std::string>{"w"});
}

// No new file can be made beside it, so the file is written where it is; a failure part-way puts the old
// bytes back.
TEST_F(PosixFileAccessTest, AWritableFileInAFolderTheUserMayNotWriteIsWrittenInPlace)
{
    const Bytes newWorld = worldOfPlanets(2);
    struct Case {
        std::size_t allowed;
        Bytes expected;
        std::string outcome;
    };
    const Case cases[] = {
        {newWorld.size(), newWorld, "saved"},
        {40, worldOfPlanets(9), "levy on täynnä"},
    };
    for (const Case& c : cases) {
        fs::permissions(dir, fs::perms::all);
        test::writeBytes(path("w"), worldOfPlanets(9));
        test::handOver(path("w"));
        fs::permissions(path("w"), fs::perms::owner_read | fs::perms::owner_write);
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        const auto outcome = test::asNobody([&] {
            const std::optional<Reason> failure =
                replaceFile(path("w"), newWorld, test::failingAfter(c.allowed));
            return failure ? reasonText(*failure) : "saved";
        });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(test::readBytes(path("w")), c.expected) << c.outcome;
        EXPECT_EQ(fs::status(path("w")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(names(), std::vector<std::string>{"w"}) << c.outcome;
    }
    fs::permissions(dir, fs::perms::all);
}

// A folder path near the system's limit still takes a file whose own name fits, and a name beyond the
// limit is refused with a reason of its own.
TEST_F(PosixFileAccessTest, APathAsLongAsTheSystemAllowsSavesAndALongerOneIsRefusedPlainly)
{
    const std::string name = "settinkit.dat";
    // Built with append: gcc 12 misreads a literal added to a temporary string as an overlapping copy.
    fs::path folder = dir;
    while (folder.native().size() + 200 + 1 + name.size() < PATH_MAX - 1) folder /= std::string(199, 'k');
    folder /= std::string(PATH_MAX - 1 - folder.native().size() - 2 - name.size(), 'v');
    fs::create_directories(folder);
    const std::string longest = (folder / name).string();
    ASSERT_EQ(longest.size(), PATH_MAX - 1u);

    EXPECT_EQ(replaceFile(longest, oldWorld), std::nullopt);
    EXPECT_EQ(replaceFile(longest, worldOfPlanets(3)), std::nullopt);
    const FileContents read = readFileStart(longest, 1000);
    EXPECT_EQ(read.bytes, worldOfPlanets(3));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "a temporary file was left behind";

    EXPECT_EQ(replaceFile((folder / std::string(200, 'w') / name).string(), oldWorld),
              Reason::system(ENAMETOOLONG));
}

}  // namespace
}  // namespace lumiva
