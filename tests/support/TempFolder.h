#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace lumiva::test {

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
        std::filesystem::remove_all(dir);
    }
    void enter() { std::filesystem::current_path(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    /// The names in the folder, to show that nothing was left behind.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            found.push_back(e.path().filename().string());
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
