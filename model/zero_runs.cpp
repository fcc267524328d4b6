#include "model/zero_runs.h"

#include "bytes/byte_io.h"

namespace corvane {
namespace {

// A zero run shorter than this stays among the literals: a pair costs 8 bytes.
constexpr std::size_t kShortestRun = 9;

void PutU32(std::vector<uint8_t>& out, std::size_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::size_t ZerosFrom(std::span<const uint8_t> bytes, std::size_t at) {
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] == 0) ++end;
    return end - at;
}

}  // namespace

std::vector<uint8_t> PackZeroRuns(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> packed;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t zeros = ZerosFrom(bytes, at);
        std::size_t literalEnd = at + zeros;
        // The literals run to the next zero run long enough to be worth a
        // pair; shorter runs, at the end too, stay among them.
        while (literalEnd < bytes.size()) {
            const std::size_t run = ZerosFrom(bytes, literalEnd);
            if (run >= kShortestRun) break;
            literalEnd += run == 0 ? 1 : run;
        }
        PutU32(packed, zeros);
        PutU32(packed, literalEnd - at - zeros);
        packed.insert(packed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + zeros),
                      bytes.begin() + static_cast<std::ptrdiff_t>(literalEnd));
        at = literalEnd;
    }
    return packed;
}

std::optional<std::vector<uint8_t>> UnpackZeroRuns(std::span<const uint8_t> packed, std::size_t size) {
    std::vector<uint8_t> bytes;
    bytes.reserve(size);
    ByteReader in(packed);
    while (in.ok() && in.remaining() > 0) {
        const uint32_t zeros = in.U32Le();
        const uint32_t literals = in.U32Le();
        if (!in.ok() || zeros > size - bytes.size() || literals > size - bytes.size() - zeros ||
            literals > in.remaining())
            return std::nullopt;
        bytes.insert(bytes.end(), zeros, 0);
        const std::size_t from = in.position();
        in.Skip(literals);
        bytes.insert(bytes.end(), packed.begin() + static_cast<std::ptrdiff_t>(from),
                     packed.begin() + static_cast<std::ptrdiff_t>(from + literals));
    }
    if (!in.ok() || bytes.size() != size) return std::nullopt;
    return bytes;
}

}  // namespace corvane
