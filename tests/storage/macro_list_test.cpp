/*
 * Checks the macro list text both ways: ComposeMacroList builds it from names and an optional
 * selection, and the read functions take names and the selected number back out of such text.
 * Everything works on strings in memory, so no file is involved. Macro numbers start at 1.
 */
#include "storage/macro_list.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(MacroList, KeysAndValuesHaveAtLeastTwoDigits) {
    EXPECT_EQ(MacroListKey(1), u"macro_01");
    EXPECT_EQ(MacroListKey(16), u"macro_16");
    EXPECT_EQ(TwoDigits(0), u"00");
    EXPECT_EQ(TwoDigits(3), u"03");
    EXPECT_EQ(TwoDigits(123), u"123");
}

TEST(MacroList, ThreeMacrosAndTheSelection) {
    const MacroListContent content{{u"A", u"B", u"D"}, 3};
    EXPECT_EQ(ComposeMacroList(u"", content),
              u"[macro list]\r\nmacro_01=A\r\nmacro_02=B\r\nmacro_03=D\r\nmacro_selected=03\r\n");
}

TEST(MacroList, AStoppedSaveListsNoSelection) {
    // The old text holds a selection, so this shows that composing replaces the section: without a
    // selection the old macro_selected line goes instead of staying behind.
    EXPECT_EQ(
        ComposeMacroList(u"[macro list]\r\nmacro_01=old\r\nmacro_selected=01\r\n", {{u"A"}, std::nullopt}),
        u"[macro list]\r\nmacro_01=A\r\n");
}

TEST(MacroList, NamesReadBackCutTo259Units) {
    const std::u16string longName(300, u'n');
    const std::u16string text = ComposeMacroList(u"", {{u"A", longName, u" spaced "}, 1});
    EXPECT_EQ(ReadMacroListName(text, 1), u"A");
    EXPECT_EQ(ReadMacroListName(text, 2), std::u16string(259, u'n'));
    EXPECT_EQ(ReadMacroListName(text, 3), u" spaced ");
    EXPECT_EQ(ReadMacroListName(text, 4), u"");
}

TEST(MacroList, SelectedReadsAsThePlatformReadsIntegers) {
    struct Case {
        std::u16string value;
        int expected;
    };
    // Blanks before the number are skipped and reading stops at the first non-digit, so "12abc"
    // gives 12. Negative or digitless values give 0, and a number that is too large gives 9999.
    const Case cases[] = {{u"03", 3}, {u" 7 ", 7}, {u"12abc", 12}, {u"abc", 0},
                          {u"-4", 0}, {u"", 0},    {u"+2", 2},     {u"99999999999", 9999}};
    for (const Case& c : cases) {
        const std::u16string text = u"[macro list]\r\nmacro_selected=" + c.value + u"\r\n";
        EXPECT_EQ(ReadMacroListSelected(text), c.expected) << std::string(c.value.begin(), c.value.end());
    }
    EXPECT_EQ(ReadMacroListSelected(u""), 0);
}

}  // namespace
}  // namespace corvane
