/*
 * Checks the numbered history of saved configurations against a temporary folder. Keep stores a
 * snapshot under the next number and returns that number, Numbers lists what is there in rising
 * order, and Read gives back either the snapshot or the problem that prevented it. The tests cover
 * the limit of a hundred entries, the size on disk, and files that are damaged or come from
 * elsewhere.
 */
#include "storage/configuration_history.h"

#include <gtest/gtest.h>

#include <iostream>
#include <numeric>
#include <string>

#include "model/profile_image.h"
#include "model/profile_record.h"
#include "tests/support/temp_folder.h"

namespace corvane {
namespace {

using test::TempFolder;

// Makes snapshots that can be told apart by n: number 105 has the time 1105, profile 1 and 105 in
// byte 8 of the device record. That byte holds n only up to 255.
ConfigurationSnapshot SnapshotOfSave(int n) {
    ConfigurationSnapshot snapshot;
    snapshot.time = 1000 + static_cast<uint64_t>(n);
    snapshot.source = ChangeSource::kWindowSave;
    SnapshotProfile& profile = snapshot.profiles.emplace_back();
    profile.profile = static_cast<uint8_t>(n % 4);
    auto record = std::make_unique<ProfileRecord>();
    record->keys[58].kind = kKindDisabled;
    record->keys[58].slot = 58;
    record->keys[59].first = static_cast<uint16_t>(n);
    profile.profileImage = ProfileImageBytes(*record);
    KeyboardRecords keyboard;
    keyboard.deviceRecord[8] = static_cast<uint8_t>(n);
    keyboard.macroBlock.assign(300, 0x84);
    profile.keyboard = keyboard;
    return snapshot;
}

// The low half of the size is enough for files under 4 GB. A file whose attributes cannot be read
// adds 0, as data starts out zeroed.
unsigned long long BytesIn(const ConfigurationHistory& history) {
    unsigned long long total = 0;
    for (uint32_t number : history.Numbers()) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        GetFileAttributesExW(history.PathOf(number).c_str(), GetFileExInfoStandard, &data);
        total += data.nFileSizeLow;
    }
    return total;
}

TEST(ConfigurationHistory, KeepsTheLastHundredEntriesInOrderAndReadsEachBack) {
    TempFolder folder;
    const ConfigurationHistory history(folder.Path());
    EXPECT_TRUE(history.Numbers().empty());
    for (int n = 1; n <= 105; ++n) ASSERT_EQ(history.Keep(SnapshotOfSave(n)), static_cast<uint32_t>(n));
    // Of 105 saves the first five have been dropped, so the numbers run from 6 to 105.
    std::vector<uint32_t> expected(100);
    std::iota(expected.begin(), expected.end(), 6u);
    EXPECT_EQ(history.Numbers(), expected);
    const auto newest = history.Read(105);
    ASSERT_TRUE(std::holds_alternative<ConfigurationSnapshot>(newest));
    EXPECT_EQ(std::get<ConfigurationSnapshot>(newest).time, 1105u);
    EXPECT_EQ(std::get<ConfigurationSnapshot>(newest).profiles[0].keyboard->deviceRecord[8], 105);
    // Number 5 is the last one dropped, right below the oldest entry still kept.
    EXPECT_EQ(std::get<HistoryReadProblem>(history.Read(5)), HistoryReadProblem::kMissing);
    // A hundred saves of a profile with a few keys and a macro stay small.
    EXPECT_LT(BytesIn(history), 100u * 2048);
    std::cout << "history of 100 saves: " << BytesIn(history) << " bytes\n";
}

TEST(ConfigurationHistory, WritesCutOffAndFilesOfOthersAreNoEntriesAndADamagedEntryIsToldAsSuch) {
    TempFolder folder;
    const ConfigurationHistory history(folder.Path());
    ASSERT_EQ(history.Keep(SnapshotOfSave(1)), 1u);
    // What a cut leaves: a temporary file beside the entries, and a half entry.
    folder.WriteFile(L"profile\\History\\00000002.cvh.tmp1", "half");
    // This one has the extension of an entry but no number for a name, so Numbers passes it over.
    folder.WriteFile(L"profile\\History\\notes.cvh", "mine");
    const std::string whole = folder.ReadFile(L"profile\\History\\00000001.cvh");
    // The name is that of an entry, so 7 is listed although half of its content is gone; only Read
    // finds that out.
    folder.WriteFile(L"profile\\History\\00000007.cvh", whole.substr(0, whole.size() / 2));
    EXPECT_EQ(history.Numbers(), (std::vector<uint32_t>{1, 7}));
    EXPECT_EQ(std::get<HistoryReadProblem>(history.Read(7)), HistoryReadProblem::kDamaged);
    // A foreign beginning is reported differently from a cut entry. The file still occupies number
    // 8, which is why the next Keep returns 9.
    folder.WriteFile(L"profile\\History\\00000008.cvh", "PK\x03\x04 a zip file, say");
    EXPECT_EQ(std::get<HistoryReadProblem>(history.Read(8)), HistoryReadProblem::kNotAnEntry);
    // The next entry comes after the highest number; nothing else is touched.
    EXPECT_EQ(history.Keep(SnapshotOfSave(2)), 9u);
    EXPECT_TRUE(folder.Exists(L"profile\\History\\notes.cvh"));
}

}  // namespace
}  // namespace corvane
