// Applying a profile to the keyboard emulator through the real device
// library leaves the automatic profile file in the program's profile folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/device_library_binding.h"
#include "emulator_process.h"
#include "link_name.h"
#include "model/byte_io.h"
#include "model/device_record_codec.h"
#include "model/host_services.h"
#include "model/profile_image.h"
#include "model/text_field.h"
#include "model_fixture.h"
#include "storage/profile_apply.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"

namespace corvane {
namespace {

using corvane::testing::FreshConfiguration;
using corvane::testing::MacroKey;
using corvane::testing::SimpleKind;
using corvane::testing::TypingMacro;

constexpr int kSlotEsc = 0;
constexpr int kSlotA = 58;

// Serializes a record in memory with the same image writer, so a file can be compared byte for
// byte. The string is sized first because the writer fills a fixed span.
std::string ImageOf(const ProfileRecord& record) {
    std::string bytes(kProfileImageSize, '\0');
    ByteWriter writer(std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    WriteProfileImage(writer, record);
    return bytes;
}

TEST(ProfileOnTheEmulator, ApplyingLeavesTheAutomaticProfileFile) {
    // Declared before the device binding, so the emulator is destroyed after it and outlives the
    // connection. The same holds for the host services passed to Bind.
    talvern::testing::EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    // The pipe name is known only once the emulator runs, and it is put in the environment before
    // the device library is bound and opened.
    SetEnvironmentVariableW(talvern::kPipeNameVariable, emulator.pipe_name().c_str());
    test::RecordingHostServices host;
    DeviceLibraryBinding device;
    ASSERT_EQ(device.Bind(talvern::testing::DistFolder() + L"\\talvern_api.dll", host, L"Notice by App"),
              BindResult::Bound);
    ASSERT_TRUE(device.OpenOxDevice());

    test::TempFolder programFolder;
    // The automatic file goes into this subfolder, which a fresh temporary folder does not have.
    CreateDirectoryW((programFolder.Path() + L"profile").c_str(), nullptr);
    std::unique_ptr<ConfigurationData> data = FreshConfiguration();
    data->workingMacroSet[0] = TypingMacro(u"tap a", kSlotA, 4);
    // The key refers to its macro by name, so this text must equal the name given to the working
    // macro above.
    data->profiles[2].keys[kSlotEsc] = MacroKey(kSlotEsc, 0, kPlayOnce, 1, u"tap a");
    data->profiles[2].keys[kSlotA] = SimpleKind(kSlotA, kKindDisabled, data->keyTable);

    ASSERT_EQ(ApplyProfileWithFile(device, host, *data, 2, programFolder.Path()), ApplyResult::kApplied);

    // Profile indexes start at 0 and file names at 1, so index 2 ends up in profile3.oxp.
    const std::string file = programFolder.ReadFile(L"profile\\profile3.oxp");
    EXPECT_EQ(file.size(), 83372u);
    EXPECT_EQ(file, ImageOf(data->profiles[2]));
    EXPECT_EQ(TextOf(data->profiles[2].name), u"profile3.oxp");
    // What the file mirrors is what the keyboard now holds.
    std::vector<uint8_t> held(kProfileReadBufferSize, 0);
    ASSERT_TRUE(device.ReadProfileData(2, held.data()));
    const DeviceRecordBytes sent = EncodeDeviceRecordBytes(data->deviceRecords[2]);
    // Compares only as many bytes as were sent; the read buffer must be at least that long, and
    // what follows in it is ignored.
    EXPECT_TRUE(std::equal(sent.begin(), sent.end(), held.begin()));
    device.CloseOxDevice();
}

}  // namespace
}  // namespace corvane
