// Collects the chunks of one transfer in order. A chunk that does not start
// exactly where the previous one ended, or that runs past the announced
// length, breaks the transfer for good: the receiver then refuses it as a
// whole instead of applying a mix of old and new bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace talvern {

class ChunkAssembler {
  public:
    explicit ChunkAssembler(size_t total_length) : bytes_(total_length) {}

    // Returns false (and breaks the transfer) for a chunk out of order or out of bounds.
    bool Accept(uint16_t offset, std::span<const uint8_t> chunk);

    // Breaks the transfer for a reason found outside the chunks themselves.
    void Spoil() { broken_ = true; }

    bool complete() const { return !broken_ && received_ == bytes_.size(); }
    bool broken() const { return broken_; }
    // True when every byte arrived and their CRC-32 equals crc.
    bool CompleteAndMatches(uint32_t crc) const;
    std::span<const uint8_t> bytes() const { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
    size_t received_ = 0;
    bool broken_ = false;
};

// Chunk number index (0-based) of data: at most 56 bytes.
std::span<const uint8_t> ChunkAt(std::span<const uint8_t> data, size_t index);

}  // namespace talvern
