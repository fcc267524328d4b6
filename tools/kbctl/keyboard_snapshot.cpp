/*
 * Copies one profile's record, macro index and macro block out of the keyboard and writes such a
 * copy back. The index is read before the block because it tells how long the block is. An empty
 * block stands for a profile without macros, and the write then leaves the block out.
 */
#include "tools/kbctl/keyboard_snapshot.h"

#include "model/macro_index_codec.h"
#include "model/macro_transfer.h"

namespace corvane::kbctl {

std::optional<ProfileSnapshot> ReadProfileSnapshot(DeviceLibrary& device, int profile) {
    ProfileSnapshot snapshot{
        profile, std::vector<uint8_t>(1024), std::vector<uint8_t>(kMacroIndexReadBufferSize), {}};
    const uint8_t p = static_cast<uint8_t>(profile);
    if (!device.ReadProfileData(p, snapshot.record.data())) return std::nullopt;
    if (!device.GetMacroIndexData(p, snapshot.index.data(), static_cast<uint32_t>(snapshot.index.size())))
        return std::nullopt;
    const MacroIndex index = DecodeMacroIndex(snapshot.index);
    // The read buffer is larger than the index; trimmed here, the write sends exactly
    // kMacroIndexSize bytes.
    snapshot.index.resize(kMacroIndexSize);
    if (!AnnouncesMacros(index)) return snapshot;
    snapshot.block.resize(BlockReadLength(index));
    if (!device.GetMacroBlockData(p, snapshot.block.data(), static_cast<uint32_t>(snapshot.block.size())))
        return std::nullopt;
    return snapshot;
}

bool WriteProfileSnapshot(DeviceLibrary& device, HostServices& host, const ProfileSnapshot& snapshot) {
    const uint8_t p = static_cast<uint8_t>(snapshot.profile);
    if (!snapshot.block.empty()) {
        device.WriteMacroBlockData(p, snapshot.block.data(), static_cast<uint32_t>(snapshot.block.size()));
        // The pause grows out of the block's size and must stay between the block and the index.
        host.SleepMilliseconds(MacroBlockPauseMs(snapshot.block.size()));
    }
    device.WriteMacroIndexData(p, snapshot.index.data(), static_cast<uint32_t>(snapshot.index.size()));
    return device.WriteProfileData(p, snapshot.record.data());
}

}  // namespace corvane::kbctl
