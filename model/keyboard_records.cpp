/*
 * Moves a profile's three parts between the keyboard and memory, and builds a write of several
 * profiles with rollback on top of that. Reading goes record, index, block, because the index
 * tells whether there is a block and how long it is. Writing goes block, index, record, and the
 * record's result decides the outcome.
 */
#include "model/keyboard_records.h"

#include <algorithm>

#include "model/macro_index.h"
#include "model/macro_index_codec.h"
#include "model/macro_transfer.h"

namespace corvane {
namespace {

// ReadProfileData gets a pointer without a length, so this size is all the room it has; only the
// first 968 bytes are kept.
constexpr std::size_t kRecordReadBufferSize = 1024;
constexpr std::size_t kLargestBlock = 6144;

}  // namespace

std::optional<KeyboardRecords> ReadKeyboardRecords(DeviceLibrary& device, int profile) {
    // Checked before the narrowing to a byte, which would turn 256 into profile 0.
    if (profile < 0 || profile > 3) return std::nullopt;
    const uint8_t p = static_cast<uint8_t>(profile);
    KeyboardRecords records;
    std::vector<uint8_t> record(kRecordReadBufferSize);
    if (!device.ReadProfileData(p, record.data())) return std::nullopt;
    std::copy_n(record.begin(), records.deviceRecord.size(), records.deviceRecord.begin());
    std::vector<uint8_t> index(kMacroIndexReadBufferSize);
    if (!device.GetMacroIndexData(p, index.data(), static_cast<uint32_t>(index.size()))) return std::nullopt;
    std::copy_n(index.begin(), records.macroIndex.size(), records.macroIndex.begin());
    const MacroIndex decoded = DecodeMacroIndex(index);
    // Without macros the block stays empty, which is a complete result; WriteKeyboardRecords then
    // skips the block and its pause.
    if (!AnnouncesMacros(decoded)) return records;
    // Caps the length taken from the index: 7000 would become 6144, the most WriteKeyboardRecords
    // accepts.
    records.macroBlock.resize(std::min<std::size_t>(BlockReadLength(decoded), kLargestBlock));
    if (!records.macroBlock.empty() &&
        !device.GetMacroBlockData(p, records.macroBlock.data(),
                                  static_cast<uint32_t>(records.macroBlock.size())))
        return std::nullopt;
    return records;
}

bool WriteKeyboardRecords(DeviceLibrary& device, KeyboardPauses& pauses, int profile,
                          const KeyboardRecords& records) {
    // An oversized block is turned down here, before anything has been sent.
    if (profile < 0 || profile > 3 || records.macroBlock.size() > kLargestBlock) return false;
    const uint8_t p = static_cast<uint8_t>(profile);
    if (!records.macroBlock.empty()) {
        device.WriteMacroBlockData(p, records.macroBlock.data(),
                                   static_cast<uint32_t>(records.macroBlock.size()));
        pauses.SleepMilliseconds(MacroBlockPauseMs(records.macroBlock.size()));
    }
    device.WriteMacroIndexData(p, records.macroIndex.data(),
                               static_cast<uint32_t>(records.macroIndex.size()));
    return device.WriteProfileData(p, records.deviceRecord.data());
}

bool WriteKeyboardRecordsAllOrNothing(DeviceLibrary& device, KeyboardPauses& pauses,
                                      std::span<const ProfileRecords> profiles) {
    std::vector<ProfileRecords> before;
    // Every profile is read before the first write, so a failed read returns with the keyboard
    // unchanged.
    for (const ProfileRecords& profile : profiles) {
        std::optional<KeyboardRecords> now = ReadKeyboardRecords(device, profile.profile);
        if (!now) return false;
        before.push_back({profile.profile, std::move(*now)});
    }
    // If the third of three profiles is refused, entries 0 and 1 are written back from before,
    // which has the same order as profiles.
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        if (WriteKeyboardRecords(device, pauses, profiles[i].profile, profiles[i].records)) continue;
        // The keyboard refuses already: what it takes of the old records is the best left to do.
        for (std::size_t j = 0; j < i; ++j)
            (void)WriteKeyboardRecords(device, pauses, before[j].profile, before[j].records);
        return false;
    }
    return true;
}

}  // namespace corvane
