#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "persistence/FileCommands.h"
#include "persistence/WorldTestSupport.h"
#include "support/DataHome.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva::test {

// Recovery files go to the test's own folder, never to the user's.
class FileCommandsTest : public InTempFolderTest {
protected:
    void SetUp() override
    {
        InTempFolderTest::SetUp();
        dataHome_.emplace(path("data"));
    }
    std::string recovered() const { return recoveredIn(path("data")).string(); }
    /// The one recovery file written, or nothing when there is none or more than one.
    std::optional<std::string> recoveryFile() const
    {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& e : std::filesystem::directory_iterator(recovered(), error))
            found.push_back(e.path().string());
        if (found.size() != 1) return std::nullopt;
        return found[0];
    }
    /// Opens the save dialog and then the open dialog, both cancelled, for a program in `programFolder`.
    void cancelBothDialogs(const std::string& programFolder)
    {
        toolkit.folder = programFolder;
        toolkit.saveDialogs.clear();
        toolkit.openDialogs.clear();
        toolkit.fileAnswers = {std::nullopt, std::nullopt};
        SavetaClick(scene, toolkit);
        LoudClick(scene, toolkit);
        ASSERT_EQ(toolkit.saveDialogs.size(), 1u);
        ASSERT_EQ(toolkit.openDialogs.size(), 1u);
    }

    std::optional<DataHomeFor> dataHome_;
    FakeToolkit toolkit;
    Scene scene;
    AutosaveState autosave;
};

inline std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

inline const Bytes smallWorld = FileBytes{}
                                    .i32(1)
                                    .planet(50, 60, 70, 80, 0x000000FF)
                                    .planet(300, 200, 40, 40, 0x0000FF00)
                                    .tail(12, 1.0f, 255)
                                    .bytes;

}  // namespace lumiva::test
