#include "model/profile_operations.h"

#include "model/device_record_codec.h"
#include "model/device_settings.h"
#include "model/macro_sets.h"
#include "model/macro_transfer.h"
#include "model/profile_decoder.h"

namespace corvane {
namespace {

constexpr std::size_t kFirmwareBufferSize = 32;

bool ReadDeviceRecord(DeviceLibrary& device, int profile, DeviceRecord& record) {
    std::array<uint8_t, kProfileReadBufferSize> buffer{};
    if (!device.ReadProfileData(static_cast<uint8_t>(profile), buffer.data())) return false;
    return DecodeDeviceRecordBytes(buffer, record);
}

// Gives two digits, high half first: 0x0A becomes "0a".
void AppendHex2(std::u16string& text, uint8_t value) {
    constexpr char16_t kDigits[] = u"0123456789abcdef";
    text += kDigits[value >> 4];
    text += kDigits[value & 0xF];
}

// A profile read is completed from the files; one not read keeps at least
// the files' macros.
KeptProfileNotes CompleteProfileFromKeptFiles(ConfigurationData& data, int profile, bool read,
                                              const ReadBackInputs& in) {
    const KeptProfileFiles kept = in.readKeptFiles(profile);
    if (read) return CompleteFromKeptFiles(data, profile, kept);
    KeepFileMacrosOfUnreadProfile(data, profile, kept);
    return KeptProfileNotes{};
}

}  // namespace

bool ReadProfileFromKeyboard(DeviceLibrary& device, ConfigurationData& data, int profile,
                             const MultimediaKeyTexts& texts) {
    if (!IsKeyboardProfile(profile)) return false;
    // Macros come first because DecodeProfile takes them from the slot records. If the device
    // record then cannot be read, the slot records are already replaced but the profile record is
    // still the old one.
    if (!ReadMacrosOfProfile(device, data, profile)) return false;
    if (!ReadDeviceRecord(device, profile, data.deviceRecords[profile])) return false;
    DecodeProfile(data, profile, texts);
    return true;
}

ApplyResult ApplyProfile(DeviceLibrary& device, KeyboardPauses& pauses, ConfigurationData& data, int profile,
                         const SaveProfileFile& saveProfileFile) {
    if (!IsKeyboardProfile(profile)) return ApplyResult::kWriteFailed;
    switch (WriteMacrosOfProfile(device, pauses, data, profile)) {
        case MacroWriteResult::kWritten:
            break;
        case MacroWriteResult::kRefused:
            return ApplyResult::kMacrosRefused;
        case MacroWriteResult::kEmptyMacro:
            return ApplyResult::kEmptyMacro;
        case MacroWriteResult::kNoProfile:
            return ApplyResult::kWriteFailed;
    }
    const uint8_t p = static_cast<uint8_t>(profile);
    const DeviceRecordBytes record = EncodeDeviceRecordBytes(data.deviceRecords[profile]);
    if (!device.WriteProfileData(p, record.data())) return ApplyResult::kWriteFailed;
    saveProfileFile(profile);
    device.SetCurrProfileNumber(p);
    return ApplyResult::kApplied;
}

FirmwareVersion ReadFirmwareVersion(DeviceLibrary& device, bool keyboardConnected) {
    std::array<uint8_t, kFirmwareBufferSize> buffer{};
    // Without a keyboard or an answer the version is 1.0, shown as "V1.00".
    if (!keyboardConnected || !device.GetFwVersion(buffer.data())) return {1, 0};
    return {buffer[0], buffer[1]};
}

std::u16string FirmwareLabelText(std::u16string_view prefix, FirmwareVersion version) {
    std::u16string text(prefix);
    text += u'V';
    for (char c : std::to_string(version.major)) text += static_cast<char16_t>(c);
    text += u'.';
    // The major number is decimal and the minor one hexadecimal: 1 and 0x12 give "V1.12".
    AppendHex2(text, version.minor);
    text += u' ';
    return text;
}

ReadBackResult ReadBackAllKeyboardData(DeviceLibrary& device, ConfigurationData& data,
                                       const ReadBackInputs& in) {
    ReadBackResult result{};
    result.firmware = ReadFirmwareVersion(device, in.keyboardConnected);
    ClearStoredMacroSets(data);
    const int lastUsed = in.readSettings ? in.readSettings() : 0;
    for (int p = 0; p < kKeyboardProfileCount; ++p) {
        result.profileRead[p] = ReadProfileFromKeyboard(device, data, p, in.texts);
        if (in.readKeptFiles)
            result.keptNotes[p] = CompleteProfileFromKeptFiles(data, p, result.profileRead[p], in);
        if (result.profileRead[p]) ForceSettingsIntoRange(data.profiles[p].settings);
    }
    result.currentProfile = lastUsed >= 0 && lastUsed < kKeyboardProfileCount ? lastUsed : 0;
    if (in.keyboardConnected) {
        LoadWorkingMacroSet(data, result.currentProfile);
        result.workingSetLoaded = true;
    }
    return result;
}

}  // namespace corvane
