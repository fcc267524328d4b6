// What the keyboard holds for some profiles, read byte for byte before a
// restore writes them, so that a restore stopped halfway can put back the
// profiles it already wrote: a restore of several profiles ends all new or
// all as before.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/device_library.h"
#include "model/host_services.h"
#include "model/macro_index.h"

namespace corvane::kbctl {

struct ProfileSnapshot {
    int profile = 0;
    std::vector<uint8_t> record;  // the 1024-byte read buffer (968 bytes used)
    std::vector<uint8_t> index;   // the 55-byte macro index
    std::vector<uint8_t> block;   // the stored macro block, as long as the index says
};

// The profile as the keyboard holds it; nullopt when a read failed.
std::optional<ProfileSnapshot> ReadProfileSnapshot(DeviceLibrary& device, int profile);

// Writes the snapshot back as one apply (block, the keyboard's pause, index,
// record); false when the keyboard did not take it.
[[nodiscard]] bool WriteProfileSnapshot(DeviceLibrary& device, HostServices& host,
                                        const ProfileSnapshot& snapshot);

}  // namespace corvane::kbctl
