/*
 * Turns a key press or release into a list of timed events by interpreting the key's four-byte
 * entry in the current profile's device record. The first byte of the entry chooses the action; a
 * macro entry leads through the macro index to a stretch of the macro block, whose three-byte
 * steps PlayPart runs. Events gather in a Timeline made anew for each call, where delays only
 * advance a counter and nothing waits. Only held_macro_ and toggled_on_ outlast a call, so that a
 * later release or second press can stop a macro.
 */
#include "key_player.h"

#include <algorithm>
#include <cstdio>

namespace talvern::emulator {
namespace {

constexpr uint8_t kEntryDefault = 0x00;
constexpr uint8_t kEntryCombination = 0x10;
constexpr uint8_t kEntryMacro = 0x20;
constexpr uint8_t kEntryMultimedia = 0x30;
constexpr uint8_t kEntryLaunch = 0x40;
constexpr uint8_t kEntryDisabled = 0x80;
constexpr uint8_t kStepKey = 0x84;
constexpr uint8_t kStepRepeat = 0x86;
constexpr uint8_t kStepDelay = 0x87;
// The entries follow 8 leading bytes, so the record must hold at least 8 + 4 * 240 = 968 bytes for
// every usage below this limit.
constexpr uint16_t kUsagesInRecord = 240;
constexpr uint32_t kDelayUnitMs = 50;
// More repetitions than the program offers are summarised, not printed.
constexpr uint32_t kPrintedPlaysMax = 99;

bool IsModifier(uint16_t usage) {
    // These eight usages are the HID modifiers, left Control to right GUI. They travel as bits of
    // one byte and take none of the six key places.
    return usage >= 0xE0 && usage <= 0xE7;
}

uint16_t BigEndian16(uint8_t high, uint8_t low) {
    return static_cast<uint16_t>(high << 8 | low);
}

std::string Hex(const std::vector<uint8_t>& bytes, size_t count) {
    std::string text;
    // Room for a space, two digits and the closing zero.
    char part[4];
    for (size_t i = 0; i < std::min(count, bytes.size()); ++i) {
        std::snprintf(part, sizeof part, i ? " %02X" : "%02X", bytes[i]);
        text += part;
    }
    return text;
}

}  // namespace

// The keys the keyboard reports as held, and the time line of one key action.
struct KeyPlayer::Timeline {
    uint32_t now_ms = 0;
    uint8_t modifiers = 0;
    std::vector<uint8_t> keys;  // at most six, as a boot keyboard report holds
    std::vector<KeyEvent> events;

    // Usage 0 means no key, a key already held is not added twice, and a seventh key is dropped.
    // Usage 0xE1 sets modifier bit 1, value 0x02.
    void Down(uint16_t usage) {
        if (IsModifier(usage)) {
            modifiers |= static_cast<uint8_t>(1u << (usage - 0xE0));
        } else if (usage != 0 && keys.size() < 6 &&
                   std::find(keys.begin(), keys.end(), usage) == keys.end()) {
            keys.push_back(static_cast<uint8_t>(usage));
        }
    }
    void Up(uint16_t usage) {
        if (IsModifier(usage)) modifiers &= static_cast<uint8_t>(~(1u << (usage - 0xE0)));
        keys.erase(std::remove(keys.begin(), keys.end(), usage), keys.end());
    }
    void SendKeyboardReport() {
        std::vector<uint8_t> report(8, 0);
        report[0] = modifiers;
        // Byte 1 stays zero and the keys start at byte 2. The limit of six in Down keeps this copy
        // inside the eight bytes.
        std::copy(keys.begin(), keys.end(), report.begin() + 2);
        events.push_back({KeyEvent::Kind::kKeyboardReport, now_ms, report, {}});
    }
    void SendSpecialReport(uint8_t code, uint8_t b2, uint8_t b3, uint8_t slot) {
        std::vector<uint8_t> report(64, 0);
        report[0] = 0x09;
        report[1] = code;
        report[2] = b2;
        report[3] = b3;
        report[4] = slot;
        events.push_back({KeyEvent::Kind::kSpecialReport, now_ms, report, {}});
    }
    void Note(std::string text) { events.push_back({KeyEvent::Kind::kNote, now_ms, {}, std::move(text)}); }
    bool AnythingHeld() const { return modifiers != 0 || !keys.empty(); }
    void ReleaseAll() {
        // A macro that has released its own keys gets no extra empty report.
        if (!AnythingHeld()) return;
        modifiers = 0;
        keys.clear();
        SendKeyboardReport();
    }
};

std::string FormatEvents(const std::vector<KeyEvent>& events) {
    std::string text;
    char line[96];
    for (const auto& event : events) {
        std::snprintf(line, sizeof line, "%6u ms  ", event.at_ms);
        text += line;
        switch (event.kind) {
            case KeyEvent::Kind::kKeyboardReport:
                text += "keyboard " + Hex(event.bytes, 8);
                break;
            case KeyEvent::Kind::kSpecialReport:
                // Special reports are 64 bytes long; the dots stand for those after the eighth.
                text += "special " + Hex(event.bytes, 8) + " ...";
                break;
            case KeyEvent::Kind::kNote:
                text += event.text;
                break;
        }
        text += '\n';
    }
    return text;
}

std::vector<uint8_t> KeyPlayer::Entry(uint16_t usage) const {
    const auto& record = memory_.profiles[memory_.current_profile].device_record;
    // Usage 0x04 has its entry at 8 + 4 * 4 = 24, bytes 24 to 27. Callers must have checked that
    // the usage is below kUsagesInRecord.
    const size_t at = 8 + 4 * size_t{usage};
    return {record.begin() + static_cast<std::ptrdiff_t>(at),
            record.begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

std::vector<KeyEvent> KeyPlayer::Press(uint16_t usage) {
    Timeline timeline;
    if (usage >= kUsagesInRecord) {
        timeline.Note("no entry for this key in the device record");
        return timeline.events;
    }
    const std::vector<uint8_t> e = Entry(usage);
    switch (e[0]) {
        case kEntryDefault:
            timeline.Down(usage);
            timeline.SendKeyboardReport();
            break;
        case kEntryCombination:
            // Up to three usages, ended early by a zero: the entry 10 E0 04 00 holds left Control
            // and A, which gives the report 01 00 04 00 00 00 00 00.
            for (int i = 1; i < 4 && e[i] != 0; ++i) timeline.Down(e[i]);
            timeline.SendKeyboardReport();
            break;
        case kEntryMacro:
            PlayMacro(e[1], e[2], usage, timeline);
            break;
        case kEntryMultimedia:
            // The last two entry bytes swap places: e[3] goes into report byte 3 and e[2] into
            // byte 4, where a launch entry also puts its e[2].
            timeline.SendSpecialReport(kEntryMultimedia, e[1], e[3], e[2]);
            break;
        case kEntryLaunch:
            timeline.SendSpecialReport(kEntryLaunch, e[1], 0, e[2]);
            break;
        case kEntryDisabled:
            timeline.Note("key disabled");
            break;
        default:
            timeline.Note("unknown entry " + Hex(e, 4) + ", key ignored");
            break;
    }
    return timeline.events;
}

std::vector<KeyEvent> KeyPlayer::Release(uint16_t usage) {
    Timeline timeline;
    if (usage >= kUsagesInRecord) return timeline.events;
    const std::vector<uint8_t> e = Entry(usage);
    if (e[0] == kEntryDefault || e[0] == kEntryCombination)
        timeline.SendKeyboardReport();  // nothing held any more
    // erase tells whether the key was in the set, so only a macro that repeats while held is noted
    // as stopped. Other macros pass a release without a note.
    if (e[0] == kEntryMacro && held_macro_.erase(usage)) timeline.Note("macro stopped: key released");
    return timeline.events;
}

void KeyPlayer::PlayMacro(uint8_t macro_slot, uint8_t repeat_style, uint16_t usage, Timeline& timeline) {
    if (macro_slot < 1 || macro_slot > 10) {
        timeline.Note("macro slot out of range");
        return;
    }
    const ProfileMemory& profile = memory_.profiles[memory_.current_profile];
    const auto& index = profile.macro_index;
    // Slots count from 1 and take five bytes each: a marker, the offset and the length, both high
    // byte first. Slot 1 starts at 5 and slot 10 at 50.
    const size_t at = 5 + 5 * size_t{macro_slot - 1u};
    const uint16_t offset = BigEndian16(index[at + 1], index[at + 2]);
    const uint16_t length = BigEndian16(index[at + 3], index[at + 4]);
    if (index[at] != 0x20 || length == 0 || offset >= profile.macro_block.size()) {
        timeline.Note("macro slot " + std::to_string(macro_slot) + " is empty");
        return;
    }
    // A length running past the end of the block is cut off: offset 100 and length 80 in a block
    // of 150 bytes leave 50 bytes.
    const auto part = std::span<const uint8_t>(profile.macro_block)
                          .subspan(offset, std::min<size_t>(length, profile.macro_block.size() - offset));
    if (repeat_style == 3) {  // toggle: a press starts it, the next press stops it
        // The erase is both the test and the stop: it succeeds only if an earlier press had
        // started the macro.
        if (toggled_on_.erase(usage)) {
            timeline.Note("macro stopped: key pressed again");
            return;
        }
        toggled_on_.insert(usage);
        // An open-ended repetition cannot be listed, so one pass is played and the note stands for
        // the rest. Passing 1 also ignores any repeat step in the part.
        PlayPart(part, 1, timeline);
        timeline.Note("macro repeats until the key is pressed again");
        return;
    }
    if (repeat_style == 2) {  // while held
        held_macro_.insert(usage);
        PlayPart(part, 1, timeline);
        timeline.Note("macro repeats while the key is held");
        return;
    }
    // All other repeat styles end up here and take their count from the part itself.
    PlayPart(part, 0, timeline);
}

// plays = 0: as often as the part's repeat step says (once without one).
void KeyPlayer::PlayPart(std::span<const uint8_t> part, uint32_t plays, Timeline& timeline) {
    // One or two bytes left over after the last whole step are ignored.
    const size_t entries = part.size() / 3;
    if (plays == 0) {
        plays = 1;
        for (size_t i = 0; i < entries; ++i) {
            // With several repeat steps the last one decides, and a count of 0 still plays once.
            if (part[3 * i] == kStepRepeat)
                plays = std::max<uint32_t>(1, BigEndian16(part[3 * i + 1], part[3 * i + 2]));
        }
    }
    // 120 plays give 99 printed ones and a note of 21 more; the time line advances only for those
    // printed.
    const uint32_t printed = std::min(plays, kPrintedPlaysMax);
    for (uint32_t play = 0; play < printed; ++play) {
        for (size_t i = 0; i < entries; ++i) {
            const uint8_t* step = &part[3 * i];
            if (step[0] == kStepKey) {
                // A nonzero third byte presses the key and zero releases it. A report follows
                // either way, even if the held keys did not change.
                step[2] ? timeline.Down(step[1]) : timeline.Up(step[1]);
                timeline.SendKeyboardReport();
            } else if (step[0] == kStepDelay) {
                // A delay step with the value 3 adds 3 * 50 = 150 ms to the events after it.
                timeline.now_ms += BigEndian16(step[1], step[2]) * kDelayUnitMs;
            }
        }
        // Keys the macro left down are released after each pass, so the next pass starts with none
        // held.
        timeline.ReleaseAll();
    }
    if (plays > printed) timeline.Note("... and " + std::to_string(plays - printed) + " more plays");
}

}  // namespace talvern::emulator
