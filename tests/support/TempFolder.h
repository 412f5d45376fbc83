#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace lumiva::test {

/// A name in UTF-8, as the program's names are on every system, for the std::filesystem calls of a test:
/// on Windows a plain string would be read in the system's code page.
inline std::filesystem::path utf8Path(const std::string& name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

/// A path as the program names it: UTF-8.
inline std::string utf8Name(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

/// A fresh folder per test, removed afterwards; `enter()` makes it the current directory for the test.
class TempFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        old_ = std::filesystem::current_path();
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');  // parameterised tests are named "Name/0"
        dir = std::filesystem::temp_directory_path() /
              ("lumiva-test-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        std::filesystem::current_path(old_);
        // A file a test made read-only cannot be removed on Windows until it is writable again.
        std::error_code ignored;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ignored))
            std::filesystem::permissions(
                e.path(), std::filesystem::perms::owner_write,
                std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ignored);
        std::filesystem::remove_all(dir);
    }
    void enter() { std::filesystem::current_path(dir); }
    std::string path(const std::string& name) const { return utf8Name(dir / utf8Path(name)); }
    /// The names in the folder, to show that nothing was left behind.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            found.push_back(utf8Name(e.path().filename()));
        std::sort(found.begin(), found.end());
        return found;
    }

    std::filesystem::path dir;

private:
    std::filesystem::path old_;
};

/// A fresh folder per test that is also the current directory, for code that works on names relative to it.
class InTempFolderTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        enter();
    }
};

}  // namespace lumiva::test
