/*
 * Presses and releases single keys on a KeyPlayer built over a hand-made KeyboardMemory, and
 * checks the events that come back. SetEntry and SetMacro write into the profile that is current
 * at the time of the call, so a test picks its profile first, then fills it, then builds the
 * player. KeyboardReports cuts an event list down to the report bytes that most checks compare.
 * The key matrix test stands apart: it needs no memory and looks at the mapping between positions
 * and usages.
 */
#include <gtest/gtest.h>

#include "key_matrix.h"
#include "key_player.h"

namespace talvern::emulator {
namespace {

using Kind = KeyEvent::Kind;

// Entries are four bytes each after an 8-byte start, so usage 0x05 lands on bytes 28 to 31. The
// usage is not checked against the record's size.
void SetEntry(KeyboardMemory& memory, uint16_t usage, std::array<uint8_t, 4> entry) {
    std::copy(entry.begin(), entry.end(),
              memory.profiles[memory.current_profile].device_record.begin() + 8 + 4 * usage);
}

// Macro slot `slot` of the current profile holds part; parts are laid out one after another.
void SetMacro(KeyboardMemory& memory, uint8_t slot, const std::vector<uint8_t>& part) {
    auto& profile = memory.profiles[memory.current_profile];
    // Taken before the insert, so it is the place where this part will begin.
    const auto offset = static_cast<uint16_t>(profile.macro_block.size());
    profile.macro_block.insert(profile.macro_block.end(), part.begin(), part.end());
    auto& index = profile.macro_index;
    index[0] = 10;
    index[2] = 55;
    // Slots count from 1 and take five bytes each: slot 1 has bytes 5 to 9, slot 2 has 10 to 14.
    // Offset and length are stored high byte first.
    const size_t at = 5 + 5 * (slot - 1u);
    index[at] = 0x20;
    index[at + 1] = static_cast<uint8_t>(offset >> 8);
    index[at + 2] = static_cast<uint8_t>(offset);
    index[at + 3] = static_cast<uint8_t>(part.size() >> 8);
    index[at + 4] = static_cast<uint8_t>(part.size());
}

std::vector<std::vector<uint8_t>> KeyboardReports(const std::vector<KeyEvent>& events) {
    std::vector<std::vector<uint8_t>> reports;
    for (const auto& e : events)
        if (e.kind == Kind::kKeyboardReport) reports.push_back(e.bytes);
    return reports;
}

// Checked in both directions: position 58 gives usage 0x04, and usage 0x04 gives 58 back.
TEST(KeyMatrix, PositionsSendTheirUsages) {
    EXPECT_EQ(UsageAtPosition(0), 0x29);
    EXPECT_EQ(UsageAtPosition(58), 0x04);
    EXPECT_EQ(UsageAtPosition(90), 0xE0);
    EXPECT_EQ(UsageAtPosition(113), 0x8B);
    EXPECT_EQ(UsageAtPosition(114), 0);
    EXPECT_FALSE(UsageAtPosition(116));
    EXPECT_EQ(PositionOfUsage(0x04), 58);
    EXPECT_FALSE(PositionOfUsage(0xE7));
}

TEST(KeyPlayer, DefaultKeyAndCombinationSendKeyboardReports) {
    KeyboardMemory memory;
    // Must come before SetEntry, or the entry would go to another profile than the one played.
    memory.current_profile = 1;
    SetEntry(memory, 0x05, {0x10, 0xE0, 0xE1, 0x04});  // B gives Ctrl+Shift+A
    KeyPlayer player(memory);

    const auto plain = KeyboardReports(player.Press(0x04));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0], (std::vector<uint8_t>{0, 0, 0x04, 0, 0, 0, 0, 0}));
    // 0x04 has not been released yet, but it stands once in the report. 0xE0 and 0xE1 become bits
    // 0 and 1 of the modifier byte, hence 0x03.
    const auto combination = KeyboardReports(player.Press(0x05));
    ASSERT_EQ(combination.size(), 1u);
    EXPECT_EQ(combination[0], (std::vector<uint8_t>{0x03, 0, 0x04, 0, 0, 0, 0, 0}));
    EXPECT_EQ(KeyboardReports(player.Release(0x05)).at(0), std::vector<uint8_t>(8, 0));
}

TEST(KeyPlayer, SpecialEntriesSendTheSlotInByteFour) {
    KeyboardMemory memory;
    SetEntry(memory, 0x3A, {0x30, 0xE9, 1, 6});
    SetEntry(memory, 0x3B, {0x40, 0x3B, 2, 0});
    SetEntry(memory, 0x3C, {0x80, 0, 0, 0});
    KeyPlayer player(memory);
    // The entry's first byte returns as report byte 1 and its third byte as report byte 4; the
    // release adds no event.
    for (const auto& [usage, code, slot] : {std::tuple{0x3A, 0x30, 1}, std::tuple{0x3B, 0x40, 2}}) {
        const auto events = player.Press(static_cast<uint16_t>(usage));
        ASSERT_EQ(events.size(), 1u);
        ASSERT_EQ(events[0].kind, Kind::kSpecialReport);
        EXPECT_EQ(events[0].bytes.size(), 64u);
        EXPECT_EQ(events[0].bytes[0], 0x09);
        EXPECT_EQ(events[0].bytes[1], code);
        EXPECT_EQ(events[0].bytes[4], slot);
        EXPECT_TRUE(player.Release(static_cast<uint16_t>(usage)).empty());
    }
    // An entry starting with 0x80 sends no report at all, just a note.
    const auto disabled = player.Press(0x3C);
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled[0].kind, Kind::kNote);
}

TEST(KeyPlayer, MacroPlaysItsPartWithDelaysAndRepeats) {
    KeyboardMemory memory;
    SetMacro(memory, 1, {0x84, 0x04, 1, 0x87, 0x00, 0x02, 0x84, 0x04, 0, 0x86, 0x00, 0x03});
    SetEntry(memory, 0x29, {0x20, 1, 1, 0});
    KeyPlayer player(memory);
    const auto events = player.Press(0x29);
    const auto reports = KeyboardReports(events);
    ASSERT_EQ(reports.size(), 6u) << "down and up, three times";
    EXPECT_EQ(reports[0][2], 0x04);
    EXPECT_EQ(reports[1][2], 0);
    std::vector<uint32_t> times;
    for (const auto& e : events)
        if (e.kind == Kind::kKeyboardReport) times.push_back(e.at_ms);
    // The delay lies between down and up, so each round lasts 100 ms and the next down shares its
    // time with the up before it.
    EXPECT_EQ(times, (std::vector<uint32_t>{0, 100, 100, 200, 200, 300}));
}

TEST(KeyPlayer, ToggleMacroStopsOnTheNextPressAndHeldMacroOnRelease) {
    KeyboardMemory memory;
    SetMacro(memory, 2, {0x84, 0x05, 1, 0x84, 0x05, 0});
    // The second byte names the macro slot and the third how it plays: 3 stops on the next press,
    // 2 on release. Both keys share slot 2.
    SetEntry(memory, 0x29, {0x20, 2, 3, 0});
    SetEntry(memory, 0x2A, {0x20, 2, 2, 0});
    SetEntry(memory, 0x2B, {0x20, 9, 1, 0});
    KeyPlayer player(memory);
    EXPECT_EQ(KeyboardReports(player.Press(0x29)).size(), 2u);
    EXPECT_TRUE(KeyboardReports(player.Press(0x29)).empty()) << "second press stops";
    EXPECT_EQ(KeyboardReports(player.Press(0x2A)).size(), 2u);
    const auto released = player.Release(0x2A);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_NE(released[0].text.find("stopped"), std::string::npos);
    // Slot 9 was not filled, so the press gives one note and no reports.
    const auto empty_slot = player.Press(0x2B);
    ASSERT_EQ(empty_slot.size(), 1u);
    EXPECT_NE(empty_slot[0].text.find("empty"), std::string::npos);
}

TEST(KeyPlayer, PartBeyondTheStoredBlockIsCutNotOverrun) {
    KeyboardMemory memory;
    SetMacro(memory, 1, {0x84, 0x04, 1, 0x84, 0x04, 0});
    auto& index = memory.profiles[0].macro_index;
    // Low byte of slot 1's length; the high byte is already 0, as 6 fits in one byte. Writing to
    // profile 0 relies on a fresh KeyboardMemory having that profile current.
    index[5 + 4] = 200;  // claims 200 bytes, 6 stored
    SetEntry(memory, 0x29, {0x20, 1, 1, 0});
    KeyPlayer player(memory);
    EXPECT_EQ(KeyboardReports(player.Press(0x29)).size(), 2u);
}

}  // namespace
}  // namespace talvern::emulator
