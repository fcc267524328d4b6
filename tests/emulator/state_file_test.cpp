#include <gtest/gtest.h>

#include "crc32.h"
#include "sample_memory.h"
#include "state_file.h"

namespace talvern::emulator {
namespace {

TEST(StateFile, RoundTripsEveryField) {
    const KeyboardMemory memory = SampleMemory();
    const auto back = ParseMemory(SerializeMemory(memory));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, memory);
    EXPECT_EQ(*ParseMemory(SerializeMemory(KeyboardMemory{})), KeyboardMemory{});
}

TEST(StateFile, RefusesDamagedFiles) {
    const std::vector<uint8_t> good = SerializeMemory(SampleMemory());
    std::vector<uint8_t> flipped = good;
    // A single changed bit is enough for a refusal.
    flipped[100] ^= 1;
    EXPECT_FALSE(ParseMemory(flipped));
    EXPECT_FALSE(ParseMemory(std::span(good).first(good.size() - 1)));
    EXPECT_FALSE(ParseMemory({}));
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(ParseMemory(longer));
}

// A file whose CRC-32 matches but whose GUI state flag is 0 while its GUI
// bytes are not: it could only be saved back differently, so it is refused.
TEST(StateFile, RefusesWhatItCouldNotSaveBackAsRead) {
    KeyboardMemory memory = SampleMemory();
    memory.gui_state.reset();
    std::vector<uint8_t> file = SerializeMemory(memory);
    constexpr size_t kGuiStateFlag = 9;
    ASSERT_EQ(file[kGuiStateFlag], 0);
    // Puts a matching CRC-32 into the last four bytes, low byte first. Without it the changed
    // files would fail on the checksum and say nothing about the flag.
    const auto reseal = [&] {
        const uint32_t crc = Crc32(std::span(file).first(file.size() - 4));
        for (int i = 0; i < 4; ++i) file[file.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
    };
    file[kGuiStateFlag + 1] = 0xAC;
    reseal();
    EXPECT_FALSE(ParseMemory(file));
    file[kGuiStateFlag] = 1;  // the same bytes with their flag: a GUI state block
    reseal();
    const auto parsed = ParseMemory(file);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(SerializeMemory(*parsed), file);
}

}  // namespace
}  // namespace talvern::emulator
