/*
 * Checks how a profile's saved files are read back and how a save treats launch keys that have
 * lost their program path. The tests write files into a temporary folder, either through the
 * program's own writers or as plain bytes of a wrong size, and read them with
 * ReadKeptProfileFiles. It judges the profile record and the macros apart, and leaves each null
 * when its file does not fit. KeepLaunchPathsOfFile changes a record in memory, taking from the
 * file only the paths the record lacks.
 */
#include "storage/kept_profile_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/text_field.h"
#include "model_fixture.h"
#include "storage/profile_files.h"
#include "storage/program_folder.h"
#include "tests/support/temp_folder.h"

namespace corvane {
namespace {

using corvane::testing::FreshConfiguration;
using corvane::testing::SimpleKind;
using corvane::testing::TypingMacro;
using test::TempFolder;

constexpr int kSlotF = 61, kSlotG = 62, kSlotH = 63;

KeyRecord Launch(int slot, const KeyTable& keys, std::u16string_view path) {
    KeyRecord key = SimpleKind(slot, kKindLaunchProgram, keys);
    SetText(key.text, path);
    return key;
}

TEST(KeptProfileFiles, WholeFilesAreReadAndOthersLeftOut) {
    TempFolder folder;
    ASSERT_TRUE(CreateFolderPath(folder.Path() + L"profile"));
    auto data = FreshConfiguration();
    data->profiles[1].keys[kSlotF] = Launch(kSlotF, data->keyTable, u"C:\\tools\\a.exe");
    data->storedMacroSets[1][0] = TypingMacro(u"kept", kSlotF, 2);
    ASSERT_TRUE(WriteProfileFile(AutomaticProfilePath(folder.Path(), 1), data->profiles[1]));
    WriteProfileMacroFiles(folder.Path(), data->storedMacroSets);

    // Profiles count from 0 in the calls and from 1 in the file names: index 1 belongs to
    // profile2.oxp and ProfileMacro02, the two files overwritten below.
    const KeptProfileFiles kept = ReadKeptProfileFiles(folder.Path(), 1);
    ASSERT_NE(kept.record, nullptr);
    EXPECT_EQ(TextOf(kept.record->keys[kSlotF].text), u"C:\\tools\\a.exe");
    ASSERT_NE(kept.macros, nullptr);
    EXPECT_EQ(TextOf((*kept.macros)[0].name), u"kept");

    // A profile never saved has no profile file; a cut file is no file.
    EXPECT_EQ(ReadKeptProfileFiles(folder.Path(), 2).record, nullptr);
    // A whole profile file has 83372 bytes and a whole macro set file 72320. This one is a byte
    // short and the next a byte long, so neither a smaller nor a larger file passes.
    folder.WriteFile(L"profile\\profile2.oxp", std::string(83371, '\0'));
    folder.WriteFile(L"profile\\ProfileMacro02", std::string(72321, '\0'));
    const KeptProfileFiles cut = ReadKeptProfileFiles(folder.Path(), 1);
    EXPECT_EQ(cut.record, nullptr);
    EXPECT_EQ(cut.macros, nullptr);
}

TEST(KeptProfileFiles, ASaveKeepsTheFilesProgramForALaunchKeyWithoutOne) {
    TempFolder folder;
    auto data = FreshConfiguration();
    const KeyTable& keys = data->keyTable;
    ProfileRecord& file = data->profiles[0];
    file.keys[kSlotF] = Launch(kSlotF, keys, u"C:\\kept.exe");
    file.keys[kSlotG] = Launch(kSlotG, keys, u"C:\\old.exe");
    const std::wstring path = folder.Path() + L"profile1.oxp";
    ASSERT_TRUE(WriteProfileFile(path, file));

    ProfileRecord& record = data->profiles[1];
    record.keys[kSlotF] = Launch(kSlotF, keys, u"");             // read back while the file was unreadable
    record.keys[kSlotG] = Launch(kSlotG, keys, u"C:\\new.exe");  // chosen again by the user
    record.keys[kSlotH] = Launch(kSlotH, keys, u"");             // the file has no program for it
    // Only an empty path is filled: slot F takes C:\kept.exe from the file, slot G keeps
    // C:\new.exe although the file says C:\old.exe, and slot H stays empty.
    KeepLaunchPathsOfFile(path, record);
    EXPECT_EQ(TextOf(record.keys[kSlotF].text), u"C:\\kept.exe");
    EXPECT_EQ(TextOf(record.keys[kSlotG].text), u"C:\\new.exe");
    EXPECT_EQ(TextOf(record.keys[kSlotH].text), u"");

    // Without a file nothing changes.
    record.keys[kSlotF] = Launch(kSlotF, keys, u"");
    KeepLaunchPathsOfFile(folder.Path() + L"missing.oxp", record);
    EXPECT_EQ(TextOf(record.keys[kSlotF].text), u"");
}

}  // namespace
}  // namespace corvane
