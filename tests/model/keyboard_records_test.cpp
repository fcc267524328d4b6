/*
 * Checks how device records, macro indexes and macro blocks are written to a keyboard and read
 * back, with a fake device library and a host that notes its sleeps instead of waiting. Records
 * carry a mark, so a test can tell which of them a profile ended up with. A second fake refuses
 * one write within a group of profiles, to show that the whole group then keeps its old records.
 */
#include "model/keyboard_records.h"

#include <gtest/gtest.h>

#include "fake_device_library.h"

namespace corvane {
namespace {

using corvane::testing::FakeDeviceLibrary;
using corvane::testing::RecordingHost;

// A keyboard that refuses one device record, the one written after the
// first `taken` (as a keyboard pulled and plugged in again would), and takes
// every other.
class KeyboardRefusingOnce final : public FakeDeviceLibrary {
  public:
    explicit KeyboardRefusingOnce(int taken) : taken_(taken) {}
    // The count goes up on a refused write too: with `taken` 1 the second write fails and later
    // ones pass, so old records can still be put back.
    bool WriteProfileData(uint8_t profile, const uint8_t* record) override {
        if (writes_++ == taken_) return false;
        return FakeDeviceLibrary::WriteProfileData(profile, record);
    }

  private:
    int taken_;
    int writes_ = 0;
};

KeyboardRecords RecordsMarked(uint8_t mark, std::size_t blockLength) {
    KeyboardRecords records;
    records.deviceRecord[8] = mark;
    records.macroIndex[0] = 10;
    // High byte first: a length of 600 is 0x0258, so byte 3 holds 0x02 and byte 4 holds 0x58.
    records.macroIndex[3] = static_cast<uint8_t>(blockLength >> 8);
    records.macroIndex[4] = static_cast<uint8_t>(blockLength);
    records.macroBlock.assign(blockLength, mark);
    return records;
}

TEST(KeyboardRecords, WrittenRecordsReadBackAsTheyWereWithTheKeyboardsPauseAfterTheBlock) {
    FakeDeviceLibrary keyboard;
    RecordingHost host;
    ASSERT_TRUE(WriteKeyboardRecords(keyboard, host, 1, RecordsMarked(7, 600)));
    EXPECT_EQ(host.sleeps, std::vector<uint32_t>{1000});
    const std::optional<KeyboardRecords> back = ReadKeyboardRecords(keyboard, 1);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->deviceRecord[8], 7);
    EXPECT_EQ(back->macroBlock, std::vector<uint8_t>(600, 7));
    EXPECT_FALSE(ReadKeyboardRecords(keyboard, 4).has_value());
}

TEST(KeyboardRecords, SeveralProfilesEndAllNewOrAllAsTheyWere) {
    // With 3 the refusal waits for a fourth write, which three successful profiles never reach, so
    // that round expects all new records.
    for (int taken = 0; taken <= 3; ++taken) {
        KeyboardRefusingOnce keyboard(taken);
        RecordingHost host;
        for (uint8_t p = 0; p < 3; ++p) {
            keyboard.profiles[p].record.assign(1024, 0);
            keyboard.profiles[p].record[8] = static_cast<uint8_t>(0xA0 + p);
        }
        const ProfileRecords wanted[] = {
            {0, RecordsMarked(1, 9)}, {1, RecordsMarked(2, 0)}, {2, RecordsMarked(3, 3)}};
        const bool all = WriteKeyboardRecordsAllOrNothing(keyboard, host, wanted);
        EXPECT_EQ(all, taken == 3) << taken;
        for (uint8_t p = 0; p < 3; ++p) {
            const uint8_t mark = keyboard.profiles[p].record[8];
            EXPECT_EQ(mark, all ? p + 1 : 0xA0 + p) << "profile " << int(p) << ", refused after " << taken;
        }
    }
}

}  // namespace
}  // namespace corvane
