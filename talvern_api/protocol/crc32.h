// CRC-32 (IEEE 802.3, reflected, polynomial 0xEDB88320) over a whole
// transfer: the check that decides whether the keyboard applies a write
// and whether the host accepts a read.
#pragma once

#include <cstdint>
#include <span>

namespace talvern {

uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace talvern
