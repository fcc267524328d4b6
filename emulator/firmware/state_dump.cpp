/*
 * Renders the keyboard's memory twice, as one line of JSON and as indented text. Both forms go
 * through the same helpers: Entries and MacroSlots turn a profile's raw records into small
 * structs, PartOf cuts a slot's bytes out of the macro block, and DecodeStep words each three-byte
 * step. The decoders return the JSON and the text wording side by side, so a new entry or step
 * kind is added in one place. Nothing here changes the memory.
 */
#include "state_dump.h"

#include <cstdio>
#include <span>
#include <vector>

#include "key_matrix.h"

namespace talvern::emulator {
namespace {

// The 8 bytes before the entries and 240 entries of 4 bytes fill the 968-byte record exactly; a
// larger count would make Entries read past its end.
constexpr uint16_t kUsagesInRecord = 240;

struct DecodedEntry {
    uint16_t usage;
    std::string kind;
    std::string detail;  // JSON members after "kind"
    std::string text;    // the same for people
};

struct MacroSlot {
    int number;
    bool in_use;
    uint16_t offset;
    uint16_t length;
};

// Every argument is passed as unsigned, so a format may use %u, %x or %X but not %s, and arguments
// it does not name are ignored. Results are cut at 127 characters, which is why text of open
// length is appended outside.
std::string Format(const char* format, unsigned a, unsigned b = 0, unsigned c = 0, unsigned d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

std::string HexBytes(std::span<const uint8_t> bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) text += Format(i ? " %02X" : "%02X", bytes[i]);
    return text;
}

uint16_t BigEndian16(uint8_t high, uint8_t low) {
    return static_cast<uint16_t>(high << 8 | low);
}

// e must hold four bytes. The first byte picks the kind, and its meaning decides how the other
// three are read; an unlisted kind keeps its raw bytes in the output.
DecodedEntry DecodeEntry(uint16_t usage, std::span<const uint8_t> e) {
    switch (e[0]) {
        case 0x10: {
            std::string usages;
            // Up to three usages, ending at the first zero: 10 04 05 00 gives "4,5", while 10 04
            // 00 05 gives just "4".
            for (int i = 1; i < 4 && e[i]; ++i) usages += Format(usages.empty() ? "%u" : ",%u", e[i]);
            return {usage, "combination", "\"usages\":[" + usages + "]", "combination of usages " + usages};
        }
        case 0x20:
            return {usage, "macro", Format("\"macro_slot\":%u,\"repeat_style\":%u", e[1], e[2]),
                    Format("macro slot %u, repeat style %u", e[1], e[2])};
        case 0x30:
            return {usage, "multimedia",
                    Format("\"device_code\":%u,\"slot\":%u,\"function\":%u", e[1], e[2], e[3]),
                    Format("multimedia code 0x%02X, slot %u, function %u", e[1], e[2], e[3])};
        case 0x40:
            return {usage, "launch", Format("\"usage_byte\":%u,\"slot\":%u", e[1], e[2]),
                    Format("launch program, slot %u", e[2])};
        case 0x80:
            return {usage, "disabled", "", "disabled"};
        default:
            return {usage, "unknown", "\"bytes\":\"" + HexBytes(e) + "\"", "unknown entry " + HexBytes(e)};
    }
}

std::vector<DecodedEntry> Entries(const ProfileMemory& profile) {
    std::vector<DecodedEntry> entries;
    for (uint16_t u = 0; u < kUsagesInRecord; ++u) {
        // Usage 4 has its entry at byte 8 + 4 * 4 = 24.
        const auto e = std::span<const uint8_t>(profile.device_record).subspan(8 + 4 * size_t{u}, 4);
        // Four zero bytes mean the key keeps its default, so such a usage is left out of the dump.
        if (e[0] || e[1] || e[2] || e[3]) entries.push_back(DecodeEntry(u, e));
    }
    return entries;
}

std::vector<MacroSlot> MacroSlots(const ProfileMemory& profile) {
    std::vector<MacroSlot> slots;
    const auto& index = profile.macro_index;
    for (int k = 0; k < 10; ++k) {
        // Five bytes lead the index, then each slot takes five: slot 1 starts at byte 5 and slot
        // 10 at byte 50, ending on the last of the 55 bytes.
        const size_t at = 5 + 5 * size_t(k);
        slots.push_back({k + 1, index[at] == 0x20, BigEndian16(index[at + 1], index[at + 2]),
                         BigEndian16(index[at + 3], index[at + 4])});
    }
    return slots;
}

// Returns a view into the profile's own macro block, so it must not outlive the profile or a
// change to that block. An unused slot, or an offset at or past the block's end, gives an empty
// view.
std::span<const uint8_t> PartOf(const ProfileMemory& profile, const MacroSlot& slot) {
    if (!slot.in_use || slot.offset >= profile.macro_block.size()) return {};
    // The index and the block are stored separately and may disagree, so the length is limited to
    // what the block holds and then rounded down to whole steps. With offset 10, length 20 and a
    // block of 24 bytes, 14 bytes remain and 12 are shown, which is four steps.
    const size_t length = std::min<size_t>(slot.length, profile.macro_block.size() - slot.offset);
    return std::span<const uint8_t>(profile.macro_block).subspan(slot.offset, length - length % 3);
}

// One step as JSON and as text.
std::pair<std::string, std::string> DecodeStep(std::span<const uint8_t> s) {
    switch (s[0]) {
        case 0x84:
            return {Format("{\"key\":%u,\"down\":", s[1]) + (s[2] ? "true}" : "false}"),
                    Format("key 0x%02X ", s[1]) + (s[2] ? "down" : "up")};
        case 0x87: {
            // The count is in units of 50 ms: 87 00 03 is a delay of 150 ms. The largest count,
            // 65535, gives 3276750 and still fits.
            const unsigned ms = BigEndian16(s[1], s[2]) * 50u;
            return {Format("{\"delay_ms\":%u}", ms), Format("delay %u ms", ms)};
        }
        case 0x86: {
            const unsigned n = BigEndian16(s[1], s[2]);
            return {Format("{\"repeat\":%u}", n), Format("repeat %u times", n)};
        }
        default:
            return {"{\"unknown\":\"" + HexBytes(s) + "\"}", "unknown step " + HexBytes(s)};
    }
}

std::string FirmwareText(const FirmwareVersion& v) {
    return Format("%u.%02x", v.major, v.minor);
}

std::string GuiStateJson(const KeyboardMemory& memory) {
    if (!memory.gui_state) return "null";
    std::string json = "[";
    for (size_t i = 0; i < memory.gui_state->size(); ++i)
        json += Format(i ? ",%u" : "%u", (*memory.gui_state)[i]);
    return json + "]";
}

std::string ProfileJson(const ProfileMemory& profile, int number) {
    const auto& r = profile.device_record;
    std::string json =
        Format("{\"number\":%u,\"settings\":{\"report_interval\":%u,\"ambient_light_timeout\":%u,",
               unsigned(number), r[1], r[2]);
    json += Format("\"unnamed\":[%u,%u,%u],", r[3], r[4], r[5]);
    json += Format("\"lighting_mode\":%u},\"entries\":[", r[6]);
    bool first = true;
    for (const auto& e : Entries(profile)) {
        json += first ? "" : ",";
        first = false;
        // A usage without a position in the key matrix is still listed, with null as its slot.
        const auto slot = PositionOfUsage(e.usage);
        // The detail brings its own member names but no leading comma, so the comma is added here
        // unless the detail is empty, as it is for a disabled key.
        json += Format("{\"usage\":%u,\"slot\":", e.usage) + (slot ? std::to_string(*slot) : "null") +
                ",\"kind\":\"" + e.kind + "\"" + (e.detail.empty() ? "" : "," + e.detail) + "}";
    }
    const auto& index = profile.macro_index;
    json += Format("],\"macro_index\":{\"count\":%u,\"length\":%u,\"block_length\":%u,\"slots\":[", index[0],
                   index[2], BigEndian16(index[3], index[4]));
    first = true;
    for (const auto& slot : MacroSlots(profile)) {
        json += first ? "" : ",";
        first = false;
        // The offset and length are printed as stored, while the steps come from the limited view,
        // so a reader can see when the index claims more than the block has.
        json += Format("{\"slot\":%u,\"in_use\":", unsigned(slot.number)) + (slot.in_use ? "true" : "false") +
                Format(",\"offset\":%u,\"length\":%u,\"steps\":[", slot.offset, slot.length);
        const auto part = PartOf(profile, slot);
        for (size_t i = 0; i + 3 <= part.size(); i += 3) {
            if (i) json += ',';
            json += DecodeStep(part.subspan(i, 3)).first;
        }
        json += "]}";
    }
    json += "],\"macro_block\":\"" + HexBytes(profile.macro_block) + "\"}";
    return json;
}

}  // namespace

std::string DumpJson(const KeyboardMemory& memory, const PlugState& plugs) {
    std::string json = "{\"firmware\":\"" + FirmwareText(memory.firmware) + "\"";
    // Profiles count from 0 in memory and from 1 in both dumps.
    json += Format(",\"current_profile\":%u", memory.current_profile + 1u);
    json += std::string(",\"keyboard_plugged\":") + (plugs.keyboard ? "true" : "false");
    json += std::string(",\"parts_module_plugged\":") + (plugs.parts_module ? "true" : "false");
    json += ",\"gui_state\":" + GuiStateJson(memory) + ",\"profiles\":[";
    for (int p = 0; p < kProfileCount; ++p) {
        if (p) json += ',';
        json += ProfileJson(memory.profiles[size_t(p)], p + 1);
    }
    return json + "]}\n";
}

std::string DumpText(const KeyboardMemory& memory, const PlugState& plugs) {
    std::string text = "firmware " + FirmwareText(memory.firmware) + "\n";
    text += Format("current profile %u\n", memory.current_profile + 1u);
    text += std::string("keyboard ") + (plugs.keyboard ? "plugged" : "unplugged") + ", parts module " +
            (plugs.parts_module ? "plugged" : "unplugged") + "\n";
    text +=
        "gui state " + (memory.gui_state ? HexBytes(*memory.gui_state) : std::string("none received")) + "\n";
    for (int p = 0; p < kProfileCount; ++p) {
        const ProfileMemory& profile = memory.profiles[size_t(p)];
        const auto& r = profile.device_record;
        text += Format("profile %u: report interval %u, light timeout %u s, lighting mode %u\n",
                       unsigned(p + 1), r[1], r[2], r[6]);
        for (const auto& e : Entries(profile)) text += Format("  usage 0x%02X: ", e.usage) + e.text + "\n";
        for (const auto& slot : MacroSlots(profile)) {
            // The text form leaves unused slots out; the JSON form lists all ten, so scripts can
            // index them by position.
            if (!slot.in_use) continue;
            text += Format("  macro slot %u: offset %u, length %u:", unsigned(slot.number), slot.offset,
                           slot.length);
            const auto part = PartOf(profile, slot);
            for (size_t i = 0; i + 3 <= part.size(); i += 3)
                text += " [" + DecodeStep(part.subspan(i, 3)).second + "]";
            text += "\n";
        }
        text += Format("  macro block %u bytes\n", unsigned(profile.macro_block.size()));
    }
    return text;
}

}  // namespace talvern::emulator
