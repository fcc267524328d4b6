/*
 * Pins the byte layout of profile and macro images and how reading treats odd input. The layout
 * cases write a record through ByteWriter, check chosen bytes at literal offsets and read the
 * image back through ByteReader, so a mistake made alike in writing and reading can still show.
 * Short, unterminated and oversized input is made by building or altering the bytes directly.
 */
#include <array>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "model/macro_image.h"
#include "model/profile_image.h"
#include "model/text_field.h"
#include "model_fixture.h"

namespace corvane {
namespace {

using corvane::testing::TypingMacro;

TEST(ProfileImage, FieldsLandAtTheirFileOffsets) {
    auto record = std::make_unique<ProfileRecord>();
    SetText(record->name, u"profile1.oxp");
    record->keys[58] = {kKindSingleKey, 58, 0x1234, 0x04, 0x33, {u'x'}};
    record->settings = {8, 20, 0, {1, 2, 3}};
    std::vector<uint8_t> bytes(kProfileImageSize);
    ByteWriter out(bytes);
    WriteProfileImage(out, *record);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(bytes[10], 'p');
    EXPECT_EQ(bytes[11], 0);
    // Key records start at byte 530 and take 528 bytes each, so slot 58 starts at 530 + 30624 =
    // 31154. The 16-bit fields are stored low byte first: 0x1234 becomes 0x34, 0x12.
    const std::size_t key = 530 + 58 * 528;
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + key, bytes.begin() + key + 9)),
              (std::vector<uint8_t>{1, 58, 0x34, 0x12, 0x04, 0, 0x33, 0, 'x'}));
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 83366, bytes.end())),
              (std::vector<uint8_t>{8, 20, 0, 1, 2, 3}));

    auto back = std::make_unique<ProfileRecord>();
    ByteReader in(bytes);
    ASSERT_TRUE(ReadProfileImage(in, *back));
    EXPECT_EQ(0, std::memcmp(back.get(), record.get(), sizeof(ProfileRecord)));
}

// A buffer one byte short must be refused with the record untouched: a read would have set the
// first kind to 0x41. The 0x41 filling also leaves the text fields without a terminator, so
// reading must cut each to one unit below its capacity.
TEST(ProfileImage, ShortFileLeavesTheRecordAndOverlongNamesAreCut) {
    std::vector<uint8_t> bytes(kProfileImageSize, 0x41);
    auto record = std::make_unique<ProfileRecord>();
    ByteReader shortIn(std::span<const uint8_t>(bytes).first(kProfileImageSize - 1));
    EXPECT_FALSE(ReadProfileImage(shortIn, *record));
    EXPECT_EQ(record->keys[0].kind, 0);

    ByteReader in(bytes);
    ASSERT_TRUE(ReadProfileImage(in, *record));
    EXPECT_EQ(TextOf(record->name).size(), kProfileNameUnits - 1);
    EXPECT_EQ(TextOf(record->keys[115].text).size(), kKeyTextUnits - 1);
}

TEST(MacroImage, RoundTripAndCappedStepCount) {
    const MacroRecord macro = TypingMacro(u"tap", 58, 3);
    std::array<uint8_t, kMacroImageSize> bytes{};
    ByteWriter out(bytes);
    WriteMacroImage(out, macro);
    EXPECT_EQ(bytes[520], 3);
    EXPECT_EQ(bytes[524], kStepKey);
    EXPECT_EQ(bytes[528], 58);
    EXPECT_EQ(bytes[532], kKeyDown);
    MacroRecord back{};
    ByteReader in(bytes);
    ASSERT_TRUE(ReadMacroImage(in, back));
    EXPECT_EQ(0, std::memcmp(&back, &macro, sizeof macro));

    // 0xFFFF claims 65535 steps; the read still succeeds but caps the count at kMacroStepCapacity.
    bytes[520] = 0xFF;
    bytes[521] = 0xFF;
    ByteReader again(bytes);
    ASSERT_TRUE(ReadMacroImage(again, back));
    EXPECT_EQ(back.stepCount, kMacroStepCapacity);
}

TEST(MacroImage, SetImageIsSixteenMacrosInOrder) {
    auto set = std::make_unique<MacroSet>();
    (*set)[15] = TypingMacro(u"last", 58, 2);
    std::vector<uint8_t> bytes(kMacroSetImageSize);
    ByteWriter out(bytes);
    WriteMacroSetImage(out, *set);
    EXPECT_EQ(bytes[15 * kMacroImageSize], 'l');
    auto back = std::make_unique<MacroSet>();
    ByteReader in(bytes);
    ASSERT_TRUE(ReadMacroSetImage(in, *back));
    EXPECT_EQ((*back)[15].stepCount, 2);
}

}  // namespace
}  // namespace corvane
