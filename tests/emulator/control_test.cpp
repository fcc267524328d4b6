/*
 * Checks the emulator's control commands in two stages, in process and without a running emulator.
 * ParseControlLine turns a text line into a request or an error, and EmulatedKeyboard::Control
 * carries the request out. Its result tells the caller what must follow outside the keyboard, such
 * as a device change to announce, links to drop or special reports to send. The clocks passed in
 * stay at 0, so no result here depends on time passing.
 */
#include <gtest/gtest.h>

#include "emulated_keyboard.h"

namespace talvern::emulator {
namespace {

using Verb = ControlRequest::Verb;

TEST(ControlRequest, ParsesTheCommandWords) {
    struct Case {
        const char* line;
        bool ok;
        Verb verb;
        uint16_t usage;
        uint8_t profile;
        bool json;
    };
    // Numbers in the text are not the numbers in the request. Key slot 58 becomes usage 0x04,
    // while --usage gives the usage directly, and profiles count from 1 in the text but from 0 in
    // the request, so "switch-profile 4" yields 3.
    const Case cases[] = {
        {"plug", true, Verb::kPlug, 0, 0, false},
        {"  parts-unplug \r\n", true, Verb::kPartsUnplug, 0, 0, false},
        {"press 58", true, Verb::kPress, 0x04, 0, false},
        {"release --usage 0x29", true, Verb::kRelease, 0x29, 0, false},
        {"switch-profile 4", true, Verb::kSwitchProfile, 0, 3, false},
        {"dump --json", true, Verb::kDump, 0, 0, true},
        {"drop-link-after 0", false, Verb::kDropLinkAfter, 0, 0, false},
        {"drop-link-after", false, Verb::kDropLinkAfter, 0, 0, false},
        {"press 114", false, Verb::kPress, 0, 0, false},
        {"press 58x", false, Verb::kPress, 0, 0, false},
        {"press 999", false, Verb::kPress, 0, 0, false},
        {"switch-profile 0", false, Verb::kSwitchProfile, 0, 0, false},
        {"switch-profile 5", false, Verb::kSwitchProfile, 0, 0, false},
        {"dump --xml", false, Verb::kDump, 0, 0, false},
        {"plug now", false, Verb::kPlug, 0, 0, false},
        {"explode", false, Verb::kPlug, 0, 0, false},
        {"", false, Verb::kPlug, 0, 0, false},
    };
    for (const auto& c : cases) {
        const ParsedControl parsed = ParseControlLine(c.line);
        ASSERT_EQ(parsed.request.has_value(), c.ok) << c.line;
        // A refused line has no request to look into, so the verb and the columns after it mean
        // nothing in those rows; what counts is that an error text is given.
        if (!c.ok) {
            EXPECT_FALSE(parsed.error.empty()) << c.line;
            continue;
        }
        EXPECT_EQ(parsed.request->verb, c.verb) << c.line;
        EXPECT_EQ(parsed.request->usage, c.usage) << c.line;
        EXPECT_EQ(parsed.request->profile, c.profile) << c.line;
        EXPECT_EQ(parsed.request->json, c.json) << c.line;
    }
}

// Keeps one keyboard across several commands, so each Run sees the state the previous one left.
// Run dereferences the parsed request unchecked, so it may be given only lines that parse.
struct Rig {
    EmulatedKeyboard keyboard{KeyboardMemory{}, FirmwareSettings{}, [] { return uint64_t{0}; }};
    ControlResult Run(const char* line) { return keyboard.Control(*ParseControlLine(line).request); }
};

TEST(EmulatedKeyboard, PlugCyclesAnnounceTheirChange) {
    Rig rig;
    // A new keyboard starts plugged in, so this command alters nothing and must not announce an
    // arrival.
    EXPECT_FALSE(rig.Run("plug").change) << "already plugged";
    const auto unplugged = rig.Run("unplug");
    EXPECT_EQ(unplugged.change, DeviceChange::kKeyboardRemoved);
    EXPECT_TRUE(unplugged.drop_links);
    EXPECT_FALSE(rig.keyboard.plugged());
    EXPECT_FALSE(rig.Run("press 58").ok) << "an unplugged keyboard has no keys";
    EXPECT_EQ(rig.Run("plug").change, DeviceChange::kKeyboardArrived);
    // The parts come and go separately from the keyboard and start out unplugged, so plugging them
    // is a change at once.
    EXPECT_EQ(rig.Run("parts-plug").change, DeviceChange::kPartsArrived);
    EXPECT_EQ(rig.Run("parts-unplug").change, DeviceChange::kPartsRemoved);
}

TEST(EmulatedKeyboard, SwitchProfileAndGuiStateRequestSendSpecialReports) {
    Rig rig;
    const auto switched = rig.Run("switch-profile 3");
    ASSERT_EQ(switched.special_reports.size(), 1u);
    EXPECT_EQ(switched.special_reports[0][0], 0x09);
    EXPECT_EQ(switched.special_reports[0][1], 0xF7);
    // The report carries the profile counted from 1, as typed, while memory holds it counted from
    // 0: 3 here and 2 below.
    EXPECT_EQ(switched.special_reports[0][2], 3);
    EXPECT_EQ(rig.keyboard.memory().current_profile, 2);
    EXPECT_TRUE(rig.keyboard.TakeMemoryChanged());
    const auto asked = rig.Run("ask-gui-state");
    EXPECT_TRUE(asked.await_gui_state);
    EXPECT_EQ(asked.special_reports.at(0)[1], 0xAC);
}

// Each LinkDropDue call stands for one report. After a count of 3 the calls give false, false,
// true, and then false again because the request is used up.
TEST(EmulatedKeyboard, DropLinkAfterCountsTheReportsThatFollowIt) {
    Rig rig;
    EXPECT_FALSE(rig.keyboard.LinkDropDue()) << "nothing asked";
    ASSERT_TRUE(rig.Run("drop-link-after 3").ok);
    EXPECT_EQ(ParseControlLine("drop-link-after 3").request->reports, 3u);
    EXPECT_FALSE(rig.keyboard.LinkDropDue());
    EXPECT_FALSE(rig.keyboard.LinkDropDue());
    EXPECT_TRUE(rig.keyboard.LinkDropDue()) << "the third report";
    EXPECT_FALSE(rig.keyboard.LinkDropDue()) << "once";
}

TEST(EmulatedKeyboard, DumpShowsDecodedEntriesAndFactoryResetEmptiesMemory) {
    KeyboardMemory memory;
    // The entry for a usage starts at byte 8 + 4 * usage of the device record, so usage 0x04 is at
    // byte 24. The value 0x80 there is what both dumps must show as disabled.
    memory.profiles[0].device_record[8 + 4 * 0x04] = 0x80;
    EmulatedKeyboard keyboard(memory, {}, [] { return uint64_t{0}; });
    const std::string json = keyboard.Control({Verb::kDump, 0, 0, true}).text;
    EXPECT_NE(json.find("{\"usage\":4,\"slot\":58,\"kind\":\"disabled\"}"), std::string::npos)
        << json.substr(0, 400);
    EXPECT_NE(json.find("\"firmware\":\"1.05\""), std::string::npos);
    const std::string text = keyboard.Control({Verb::kDump}).text;
    EXPECT_NE(text.find("usage 0x04: disabled"), std::string::npos);
    // The byte set at offset 24 must be 0 again afterwards, which shows that the reset reaches the
    // stored profiles.
    keyboard.Control({Verb::kFactoryReset});
    EXPECT_EQ(keyboard.memory().profiles[0].device_record[8 + 4 * 0x04], 0);
    EXPECT_EQ(keyboard.memory().firmware.minor, 0x05) << "the firmware version survives a reset";
}

}  // namespace
}  // namespace talvern::emulator
