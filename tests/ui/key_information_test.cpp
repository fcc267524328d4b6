// What the key information panel says for each kind of key record.
#include "ui/keys/key_information.h"

#include <gtest/gtest.h>

#include "model/text_field.h"

namespace corvane {
namespace {

constexpr uint8_t kSlotA = 58, kSlotPageDown = 53, kSlotLeftShift = 74;

KeyRecord Record(uint8_t kind, uint16_t first, uint16_t second, uint16_t third,
                 std::u16string_view text = u"") {
    // Value initialisation zeroes the fields a case does not set, so no stray bytes reach the
    // description.
    KeyRecord record{};
    record.kind = kind;
    // The slot is A in every record built here, so the cases differ only in kind, values and text.
    record.slot = kSlotA;
    record.first = first;
    record.second = second;
    record.third = third;
    SetText(record.text, text);
    return record;
}

TEST(KeyInformation, TextsAndIconsByKind) {
    const KeyTable table = ShippedKeyTable();
    struct Case {
        KeyRecord record;
        uint8_t language;
        const wchar_t* text;
        // Null stands for an icon that DescribeKey leaves unset, which differs from one it sets to
        // a picture.
        const wchar_t* mainIcon;  // null: left as it was
    };
    // For a single key, first packs a slot into its high byte and a code into its low byte: 74 *
    // 256 + 0x10 is 0x4A10. For a macro, second is the play mode and third the count, which is
    // shown only for kPlayTimes, hence "burst + 7" but plain "burst" when toggled. Mode 9 matches
    // no icon, yet the macro's name still appears. A launched program is shown without its folder.
    const Case cases[] = {
        {Record(kKindDefault, 0, 0, 0), 0, L" A ", L"file='DefaultKey.bmp' mask='0xffffffff' "},
        {Record(kKindSingleKey, kSlotLeftShift * 256 + 0x10, 0xE1, kModLeftShift), 0, L"Shift+",
         L"file='SingleKey.bmp' mask='0xffffffff' "},
        {Record(kKindSingleKey, 0xFF00, 0, kModRightCtrl), 0, L"Ctrl+",
         L"file='SingleKey.bmp' mask='0xffffffff' "},
        {Record(kKindMultimedia, 0xB2, 5, 0), 0, L" Media stop  Key",
         L"file='SwitchKey.bmp' mask='0xffffffff' "},
        {Record(kKindMultimedia, 0xB2, 5, 0), 3, L" Medien: Stopp  Maustaste",
         L"file='SwitchKey.bmp' mask='0xffffffff' "},
        {Record(kKindMultimedia, 0xAD, 16, 0, u"kept"), 0, L"kept",
         L"file='SwitchKey.bmp' mask='0xffffffff' "},
        {Record(kKindMacro, 0, kPlayTimes, 7, u"burst"), 0, L"burst + 7",
         L"file='PlayNKeyClick.bmp' mask='0xffffffff' "},
        {Record(kKindMacro, 0, kPlayToggle, 1, u"burst"), 0, L"burst",
         L"file='PlayUntilPressDownClick.bmp' mask='0xffffffff' "},
        {Record(kKindMacro, 0, 9, 1, u"odd"), 0, L"odd", nullptr},
        {Record(kKindLaunchProgram, 0x41, 4, 0, u"C:\\Tools\\notes.exe"), 0, L"notes.exe",
         L"file='ActionKey.bmp' mask='0xffffffff' "},
        {Record(kKindLaunchProgram, 0x41, 4, 0, u"notes.exe"), 0, L"notes.exe",
         L"file='ActionKey.bmp' mask='0xffffffff' "},
        {Record(kKindDisabled, 0x41, 4, 0), 0, L"", L"file='StopKey.bmp' mask='0xffffffff' "},
    };
    for (const Case& c : cases) {
        const KeyInformation info = DescribeKey(table, kSlotA, c.record, c.language);
        EXPECT_EQ(info.text, c.text);
        // Whether an icon is set is compared first, and the value only when both sides have one,
        // so a missing icon fails the test without an empty optional being read.
        EXPECT_EQ(info.mainIcon.has_value(), c.mainIcon != nullptr) << info.text;
        if (c.mainIcon != nullptr && info.mainIcon) {
            EXPECT_EQ(*info.mainIcon, c.mainIcon);
        }
    }
}

TEST(KeyInformation, PageDownNamesItsOtherUseInTheFirstThreeLanguagesOnly) {
    const KeyTable table = ShippedKeyTable();
    // The record is all zeros, so the key's name has to come from the slot passed to DescribeKey
    // and not from the record's own slot field.
    const KeyRecord none{};
    EXPECT_EQ(DescribeKey(table, kSlotPageDown, none, 2).text, L"PageDown(6nKey)");
    EXPECT_EQ(DescribeKey(table, kSlotPageDown, none, 5).text, L"PageDown");
}

TEST(KeyInformation, ASingleKeyClearsTheMacroIconOfTheKeyShownBefore) {
    const KeyTable table = ShippedKeyTable();
    const KeyInformation info =
        DescribeKey(table, kSlotA, Record(kKindSingleKey, kSlotA * 256 + 0x41, 4, 0), 0);
    // The extra icon must be set, not merely absent. An absent icon means "leave it as it was",
    // which would keep the previous key's macro icon on the panel, whereas kNoMainIcon replaces
    // it.
    ASSERT_TRUE(info.extraIcon.has_value());
    EXPECT_EQ(*info.extraIcon, kNoMainIcon);
}

}  // namespace
}  // namespace corvane
