#include "model/macro_index_codec.h"

#include "bytes/byte_io.h"

namespace corvane {
namespace {

constexpr uint16_t kNoPartLength = 0xFFFF;

// Reads one byte, or 0 past the end of the bytes.
uint8_t ByteOrZero(ByteReader& in) {
    return in.remaining() > 0 ? in.U8() : 0;
}

uint16_t U16BeOrZero(ByteReader& in) {
    // Read in a statement of its own because the operands of | have no fixed evaluation order, and
    // the high byte must be taken first.
    const uint8_t high = ByteOrZero(in);
    return static_cast<uint16_t>(high << 8 | ByteOrZero(in));
}

}  // namespace

MacroIndexBytes EncodeMacroIndex(const MacroIndex& index) {
    MacroIndexBytes bytes{};
    ByteWriter out(bytes);
    out.U8(index.slotCount);
    out.U8(0);
    out.U8(index.indexLength);
    out.U16Be(index.blockLength);
    for (const MacroIndexEntry& entry : index.entries) {
        out.U8(entry.inUse);
        out.U16Be(entry.offset);
        out.U16Be(entry.length);
    }
    return bytes;
}

MacroIndex DecodeMacroIndex(std::span<const uint8_t> bytes) {
    // Bytes after the 55th are ignored, so a larger read buffer can be passed whole.
    ByteReader in(bytes.first(bytes.size() < kMacroIndexSize ? bytes.size() : kMacroIndexSize));
    MacroIndex index;
    index.slotCount = ByteOrZero(in);
    ByteOrZero(in);
    index.indexLength = ByteOrZero(in);
    index.blockLength = U16BeOrZero(in);
    for (MacroIndexEntry& entry : index.entries) {
        entry.inUse = ByteOrZero(in);
        entry.offset = U16BeOrZero(in);
        entry.length = U16BeOrZero(in);
    }
    return index;
}

int PartEntryCount(const MacroIndexEntry& entry) {
    // Without this case 0xFFFF would count as 21845 entries. A remainder is dropped: 302 bytes
    // give 100 entries.
    return entry.length == kNoPartLength ? 0 : entry.length / static_cast<int>(kMacroBlockEntrySize);
}

uint32_t BlockReadLength(const MacroIndex& index) {
    return index.blockLength < kMacroBlockLimit ? index.blockLength : kMacroBlockLimit;
}

}  // namespace corvane
