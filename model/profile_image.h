// The byte image of a profile record: exactly what a profile file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bytes/byte_io.h"
#include "model/profile_record.h"

namespace corvane {

inline constexpr std::size_t kProfileImageSize = 83372;

void WriteProfileImage(ByteWriter& out, const ProfileRecord& record);
// The image as bytes of its own, the content of a profile file.
std::vector<uint8_t> ProfileImageBytes(const ProfileRecord& record);

// Reads one image into record. Returns false, leaving record unchanged, when
// the bytes end early. Texts are cut to end inside their fields.
bool ReadProfileImage(ByteReader& in, ProfileRecord& record);

}  // namespace corvane
