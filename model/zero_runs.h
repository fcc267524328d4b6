// Record images are mostly zeros (a profile record of a few assigned keys is
// 83372 bytes, nearly all of them 0): kept as runs of zeros and the bytes
// between them, they take a few kilobytes where they are stored many times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

// Pairs of a zero count and a literal count (32 bits each, little-endian),
// each followed by its literal bytes.
std::vector<uint8_t> PackZeroRuns(std::span<const uint8_t> bytes);

// The image back; nullopt when the packed bytes are damaged or do not give
// exactly `size` bytes.
std::optional<std::vector<uint8_t>> UnpackZeroRuns(std::span<const uint8_t> packed, std::size_t size);

}  // namespace corvane
