/*
 * Checks the texts, skin folder and default font that are picked by a language index from 0 to 6.
 * The combo fills come in a fixed order, so the tests address them by position, and the spaces
 * around the texts are part of what is compared. Indexes above 6 are covered as well, since a
 * stored setting may hold one.
 */
#include "ui/texts/combo_items.h"

#include "ui/texts/language_skin.h"
#include "ui/texts/language_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

TEST(ComboItems, EachCombosGetsItsLanguagesItemsInOrder) {
    const auto fills = CombosFilledForLanguage(3);
    EXPECT_STREQ(fills[0].comboName, L"basiccommandcombo");
    EXPECT_STREQ(fills[1].comboName, L"additionalcommandcombo");
    EXPECT_STREQ(fills[2].comboName, L"multimediakeycombo");
    // The sizes are asserted, not just expected, because the lines below index up to the last
    // item.
    ASSERT_EQ(fills[0].items.size(), 9u);
    ASSERT_EQ(fills[1].items.size(), 8u);
    ASSERT_EQ(fills[2].items.size(), 16u);
    EXPECT_STREQ(fills[0].items[0], L"  Ausschneiden ");
    EXPECT_STREQ(fills[1].items[7], L"  Herauszoomen");
    EXPECT_STREQ(fills[2].items[15], L" Web: Favoriten");
}

TEST(ComboItems, OnlyTheCommandCombosGetTheHotColourAndTheLanguagesTooltip) {
    const auto fills = CombosFilledForLanguage(2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(fills[i].itemHotTextColor, L"#FFFF3C3C");
        EXPECT_STREQ(fills[i].tooltip, L"请选择 ");
    }
    // Null pointers mark the multimedia combo as having no hot colour or tooltip of its own, so
    // code that applies a fill must check for them.
    EXPECT_EQ(fills[2].itemHotTextColor, nullptr);
    EXPECT_EQ(fills[2].tooltip, nullptr);
}

TEST(ComboItems, LanguageComboListsTheSevenNamesInIndexOrder) {
    const auto names = LanguageComboItems();
    ASSERT_EQ(names.size(), 7u);
    const wchar_t* expected[] = {L" English ", L" 繁體中文 ", L" 简体中文 ", L" Deutsch ",
                                 L" 日本語 ",  L" 한국어 ",   L" Russia "};
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_STREQ(names[i], expected[i]);
}

TEST(ComboItems, StoredLanguageAboveTheLastSelectsTheLast) {
    EXPECT_EQ(LanguageComboSelection(0), 0);
    EXPECT_EQ(LanguageComboSelection(6), 6);
    // The selection is capped at the last entry, so 7 and 99 both give 6. The skin folder treats 7
    // differently and falls back to the folder of language 0.
    EXPECT_EQ(LanguageComboSelection(7), 6);
    EXPECT_EQ(LanguageComboSelection(99), 6);
}

TEST(LanguageSkin, FolderAndDefaultFontFollowTheLanguage) {
    struct Case {
        uint32_t language;
        const wchar_t* folder;
    } cases[] = {{0, L"TalvernSkin"},  {1, L"TalvernSkin1"}, {3, L"TalvernSkin3"},
                 {5, L"TalvernSkin5"}, {6, L"TalvernSkin6"}, {7, L"TalvernSkin"}};
    for (const Case& c : cases) EXPECT_EQ(LanguageSkinFolder(c.language), c.folder) << c.language;
    // The position is the language index: the first three languages have fonts 1, 2 and 3, and the
    // rest share 0.
    const int fonts[] = {1, 2, 3, 0, 0, 0, 0};
    for (uint8_t language = 0; language < 7; ++language)
        EXPECT_EQ(LanguageDefaultFont(language), fonts[language]) << int{language};
}

}  // namespace
}  // namespace corvane
