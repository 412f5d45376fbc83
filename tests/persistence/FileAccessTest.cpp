#include "persistence/FileAccess.h"

#include "persistence/AtomicReplace.h"
#include "persistence/FreeName.h"
#include "persistence/InPlaceWrite.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "WorldTestSupport.h"
#include "support/Unprivileged.h"

namespace lumiva {

void PrintTo(const Reason& reason, std::ostream* out)
{
    *out << "Reason(" << static_cast<int>(reason.kind) << ", " << reason.error << ": " << reasonText(reason)
         << ")";
}

namespace {

using test::Bytes;
namespace fs = std::filesystem;

class FileAccessTest : public test::TempFolderTest {};

const Bytes oldWorld = test::FileBytes{}.i32(0).planet(1, 2, 3, 4, 5).tail(6, 7, 255).bytes;

Bytes worldOfPlanets(int planets)
{
    test::FileBytes f;
    f.i32(planets - 1);
    for (int i = 0; i < planets; ++i) f.planet(i, 2 * i, 10, 10, 0x00ABCDEFu);
    return f.tail(3, 0.25f, 0).bytes;
}

// A write call that lets `allowed` bytes through and then fails once, as a disk filling up does; later
// calls work again, as they do once something else has freed space.
WriteCall failingAfter(std::size_t allowed)
{
    return [allowed, failed = false](int fd, const std::uint8_t* data, std::size_t size) mutable -> ssize_t {
        if (failed || size <= allowed) {
            if (!failed) allowed -= size;
            return ::write(fd, data, size);
        }
        if (allowed > 0) {
            const ssize_t n = ::write(fd, data, allowed);
            allowed = 0;
            return n;
        }
        failed = true;
        errno = ENOSPC;
        return -1;
    };
}

// What a FAT stick (vfat, exfat) answers: no no-replace rename and no hard links.
RenameCalls fatRenameCalls()
{
    return {[](const char*, const char*) { return errno = EINVAL, -1; },
            [](const char*, const char*) { return errno = EPERM, -1; }};
}

TEST_F(FileAccessTest, KeptAsideCopiesTakeTheFirstFreeNumberAndNeverReplaceAnEarlierOne)
{
    struct Case {
        std::vector<std::string> earlier;
        std::string kept;
    };
    const Case cases[] = {
        {{}, "settinkit.dat.rikki"},
        {{"settinkit.dat.rikki"}, "settinkit.dat.rikki.1"},
        {{"settinkit.dat.rikki", "settinkit.dat.rikki.1"}, "settinkit.dat.rikki.2"},
        {{"settinkit.dat.rikki.1"}, "settinkit.dat.rikki"},
    };
    const std::pair<const char*, RenameCalls> fileSystems[] = {{"this one", systemRenameCalls()},
                                                               {"FAT", fatRenameCalls()}};
    for (const auto& [fileSystem, calls] : fileSystems) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fileSystem) + ": " + c.kept);
            for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
            for (std::size_t i = 0; i < c.earlier.size(); ++i)
                test::writeBytes(path(c.earlier[i]), Bytes(3, i));
            test::writeBytes(path("settinkit.dat"), oldWorld);

            const PlacedFile kept = keepAside(path("settinkit.dat"), path("settinkit.dat.rikki"), calls);
            EXPECT_FALSE(kept.failure);
            EXPECT_EQ(kept.name, path(c.kept));
            EXPECT_EQ(test::readBytes(path(c.kept)), oldWorld);
            EXPECT_FALSE(fs::exists(path("settinkit.dat")));
            for (std::size_t i = 0; i < c.earlier.size(); ++i)
                EXPECT_EQ(test::readBytes(path(c.earlier[i])), Bytes(3, i))
                    << c.earlier[i] << " was replaced";
            EXPECT_EQ(names().size(), c.earlier.size() + 1) << "a reserved name was left behind";
        }
    }
}

TEST_F(FileAccessTest, ANewFileTakesTheFirstFreeNumberBeforeItsExtension)
{
    test::writeBytes(path("a.dat"), Bytes{1});
    test::writeBytes(path("a-1.dat"), Bytes{2});
    const PlacedFile made = writeNewFile(path("a"), ".dat", oldWorld);
    EXPECT_FALSE(made.failure);
    EXPECT_EQ(made.name, path("a-2.dat"));
    EXPECT_EQ(test::readBytes(path("a-2.dat")), oldWorld);
    EXPECT_EQ(test::readBytes(path("a.dat")), Bytes{1});
    EXPECT_EQ(test::readBytes(path("a-1.dat")), Bytes{2});
}

TEST_F(FileAccessTest, ANewFileThatCannotBeWrittenWholeIsRemoved)
{
    const PlacedFile made = writeNewFile(path("a"), ".dat", worldOfPlanets(3), failingAfter(10));
    ASSERT_TRUE(made.failure);
    EXPECT_EQ(*made.failure, Reason::system(ENOSPC));
    EXPECT_TRUE(names().empty());
}

// Old files shorter and longer than the new world, the failure early and late in the write.
TEST_F(FileAccessTest, WritingInPlaceThatFailsPartWayPutsTheOldBytesBack)
{
    const Bytes newWorld = worldOfPlanets(5);  // 113 bytes
    struct Case {
        Bytes old;
        std::size_t allowed;
    };
    const Case cases[] = {
        {oldWorld, 0}, {oldWorld, 60}, {worldOfPlanets(9), 1}, {worldOfPlanets(9), 112}, {{}, 50},
    };
    for (const Case& c : cases) {
        test::writeBytes(path("w"), c.old);
        const std::optional<Reason> failure = writeInPlace(path("w"), newWorld, failingAfter(c.allowed));
        EXPECT_EQ(failure, Reason::system(ENOSPC)) << c.old.size() << " " << c.allowed;
        EXPECT_EQ(test::readBytes(path("w")), c.old) << c.old.size() << " " << c.allowed;
    }
}

TEST_F(FileAccessTest, WritingInPlaceLeavesExactlyTheNewBytes)
{
    for (const Bytes& old : {worldOfPlanets(9), Bytes{}}) {
        test::writeBytes(path("w"), old);
        EXPECT_FALSE(writeInPlace(path("w"), oldWorld));
        EXPECT_EQ(test::readBytes(path("w")), oldWorld) << old.size();
    }
}

TEST_F(FileAccessTest, NamesThatAreNotRegularFilesAreRefusedAtOnceAndLeftAsTheyWere)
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

TEST_F(FileAccessTest, AFileTheUserMayNotWriteIsRefusedAndLeftByteForByte)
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
TEST_F(FileAccessTest, AWritableFileInAFolderTheUserMayNotWriteIsWrittenInPlace)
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
            const std::optional<Reason> failure = replaceFile(path("w"), newWorld, failingAfter(c.allowed));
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
TEST_F(FileAccessTest, APathAsLongAsTheSystemAllowsSavesAndALongerOneIsRefusedPlainly)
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
