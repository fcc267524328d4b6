/*
 * Puts a transfer together from its chunks and, for the sending side, cuts data into them.
 */
#include "chunk_assembler.h"

#include <algorithm>

#include "crc32.h"
#include "report.h"

namespace talvern {

bool ChunkAssembler::Accept(uint16_t offset, std::span<const uint8_t> chunk) {
    // The received count never exceeds the size, so the subtraction cannot wrap.
    if (broken_ || offset != received_ || chunk.size() > bytes_.size() - received_) {
        broken_ = true;
        return false;
    }
    std::copy(chunk.begin(), chunk.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(received_));
    received_ += chunk.size();
    return true;
}

bool ChunkAssembler::CompleteAndMatches(uint32_t crc) const {
    return complete() && Crc32(bytes_) == crc;
}

// For 968 bytes, index 17 gives the last 16 bytes and index 18 an empty span.
std::span<const uint8_t> ChunkAt(std::span<const uint8_t> data, size_t index) {
    const size_t start = index * kMaxPayload;
    if (start >= data.size()) return {};
    return data.subspan(start, std::min(kMaxPayload, data.size() - start));
}

}  // namespace talvern
