/*
 * Turns the keyboard's memory into the bytes of the state file and back. Writer and parser walk
 * the fields in the same order, so a field added to one needs the same place in the other and its
 * size in kLargestStateFile. The parser checks the CRC-32 before it looks at a field, then refuses
 * values the writer would not produce.
 */
#include "state_file.h"

#include <algorithm>

#include "bytes/byte_io.h"
#include "crc32.h"

namespace talvern::emulator {

using corvane::ByteReader;
using corvane::ByteWriter;
namespace {

constexpr uint8_t kMagic[4] = {'T', 'K', 'B', 'S'};
constexpr uint16_t kFormatVersion = 2;

}  // namespace

std::vector<uint8_t> SerializeMemory(const KeyboardMemory& memory) {
    std::vector<uint8_t> bytes(kLargestStateFile);
    ByteWriter w(bytes);
    w.Bytes(kMagic);
    w.U16Le(kFormatVersion);
    w.U8(memory.firmware.major);
    w.U8(memory.firmware.minor);
    w.U8(memory.current_profile);
    w.U8(memory.gui_state ? 1 : 0);
    // A missing GUI state still takes its 6 bytes, so the first profile starts at offset 4 + 2 + 3
    // + 1 + 6 = 16 either way.
    w.Bytes(memory.gui_state.value_or(std::array<uint8_t, kGuiStateSize>{}));
    for (const auto& profile : memory.profiles) {
        w.Bytes(profile.device_record);
        w.Bytes(profile.macro_index);
        w.U16Le(static_cast<uint16_t>(profile.macro_block.size()));
        w.Bytes(profile.macro_block);
    }
    // Taken before the checksum is written, because the CRC-32 covers only what precedes it.
    const size_t body = w.position();
    w.U32Le(Crc32(std::span<const uint8_t>(bytes).first(body)));
    bytes.resize(w.position());
    return bytes;
}

std::optional<KeyboardMemory> ParseMemory(std::span<const uint8_t> bytes) {
    // Without this check the size minus 4 would wrap around for a shorter input.
    if (bytes.size() < 4) return std::nullopt;
    const auto body = bytes.first(bytes.size() - 4);
    ByteReader crc_reader(bytes.last(4));
    if (Crc32(body) != crc_reader.U32Le()) return std::nullopt;

    ByteReader r(body);
    std::array<uint8_t, 4> magic{};
    r.Bytes(magic);
    if (!std::equal(magic.begin(), magic.end(), kMagic) || r.U16Le() != kFormatVersion) return std::nullopt;
    KeyboardMemory memory;
    memory.firmware.major = r.U8();
    memory.firmware.minor = r.U8();
    memory.current_profile = r.U8();
    const uint8_t has_gui_state = r.U8();
    std::array<uint8_t, kGuiStateSize> gui_state{};
    r.Bytes(gui_state);
    // A flag of 2 would be saved back as 1, and the current profile has to be a valid index into
    // profiles.
    if (has_gui_state > 1 || memory.current_profile >= kProfileCount) return std::nullopt;
    // Without a GUI state its bytes are zero: anything else would not be saved back as read.
    const bool gui_bytes_zero =
        std::all_of(gui_state.begin(), gui_state.end(), [](uint8_t b) { return b == 0; });
    if (!has_gui_state && !gui_bytes_zero) return std::nullopt;
    if (has_gui_state) memory.gui_state = gui_state;
    for (auto& profile : memory.profiles) {
        r.Bytes(profile.device_record);
        r.Bytes(profile.macro_index);
        const uint16_t block_length = r.U16Le();
        if (block_length > kMacroBlockMax) return std::nullopt;
        profile.macro_block.resize(block_length);
        r.Bytes(profile.macro_block);
    }
    // The reads above are not checked one by one; this one test judges them all and also refuses
    // leftover bytes.
    if (!r.ok() || r.remaining() != 0) return std::nullopt;
    return memory;
}

}  // namespace talvern::emulator
