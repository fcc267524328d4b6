/*
 * Saves and loads a keyboard's memory through real files, checking both what comes back and what
 * else appears in the folder. The fixture gives each test an empty folder and removes it
 * afterwards. Listing that folder after a save exposes a leftover temporary as an extra entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sample_memory.h"
#include "state_file_io.h"

namespace talvern::emulator {
namespace {

// A folder of its own, so that what a save leaves behind can be listed.
class StateFileFolder : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / "talvern_state_io_test";
        // Clears what an interrupted run left; create_directories also returns false for an
        // existing folder, which would fail the assertion.
        std::filesystem::remove_all(folder_);
        ASSERT_TRUE(std::filesystem::create_directories(folder_));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) files.push_back(entry.path());
        return files;
    }

    std::filesystem::path folder_;
};

TEST_F(StateFileFolder, SavesWholeAndLeavesNothingBeside) {
    const auto path = folder_ / "state.bin";
    EXPECT_EQ(LoadStateFile(path).outcome, LoadOutcome::kMissing);
    ASSERT_TRUE(SaveStateFile(path, SampleMemory()));
    KeyboardMemory changed = SampleMemory();
    // The sample has profile 3, so a save that kept the old file would show in the comparison.
    changed.current_profile = 1;
    ASSERT_TRUE(SaveStateFile(path, changed));  // replaces the file there

    const LoadResult loaded = LoadStateFile(path);
    EXPECT_EQ(loaded.outcome, LoadOutcome::kLoaded);
    EXPECT_EQ(loaded.memory, changed);
    EXPECT_EQ(Files(), std::vector<std::filesystem::path>{path});

    // The temporary stream closes at the end of this statement, before the load.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a state file";
    EXPECT_EQ(LoadStateFile(path).outcome, LoadOutcome::kUnreadable);
}

TEST_F(StateFileFolder, PathWithSlashesKeepsItsTemporaryInItsFolder) {
    const std::filesystem::path path = folder_.generic_wstring() + L"/state.bin";
    ASSERT_TRUE(SaveStateFile(path, SampleMemory()));
    EXPECT_EQ(LoadStateFile(path).memory, SampleMemory());
    EXPECT_EQ(Files().size(), 1u);
}

TEST_F(StateFileFolder, FolderThatIsNotThereFailsAndWritesNothing) {
    // The parent folder is not created either, or Files() would list it.
    EXPECT_FALSE(SaveStateFile(folder_ / "missing" / "state.bin", SampleMemory()));
    EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace talvern::emulator
