// The device record as the bytes WriteProfileData sends and ReadProfileData
// returns.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/device_record.h"

namespace corvane {

using DeviceRecordBytes = std::array<uint8_t, kDeviceRecordSize>;

DeviceRecordBytes EncodeDeviceRecordBytes(const DeviceRecord& record);

// The record at the start of bytes; false, leaving record unchanged, when
// fewer than 968 bytes are given.
bool DecodeDeviceRecordBytes(std::span<const uint8_t> bytes, DeviceRecord& record);

}  // namespace corvane
