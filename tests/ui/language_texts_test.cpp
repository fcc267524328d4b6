/*
 * Checks the one flat table that holds the program's texts and the groups that divide it. A group
 * gives a start and a number of items, and its texts lie in seven blocks, one per language, so a
 * text is found by arithmetic alone. The first tests prove that the groups cover the table without
 * overlap; the later ones compare chosen texts, their blanks and the web addresses, and then what
 * unknown languages and items read. A text added or removed shifts the entries after it, which is
 * why fixed indexes are checked as well.
 */
#include "ui/texts/language_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace corvane {
namespace {

TEST(LanguageTexts, TableHoldsExactly476Entries) {
    for (std::size_t entry = 0; entry < kLanguageTextCount; ++entry) {
        ASSERT_NE(LanguageTextEntry(entry), nullptr) << entry;
        EXPECT_NE(std::wstring(LanguageTextEntry(entry)), L"") << entry;
    }
    // The index just past the end reads an empty text, not null.
    EXPECT_STREQ(LanguageTextEntry(476), L"");
}

// Every group is a block per language of the same items, and the groups
// share no entry: each text stands in all seven languages, and a text of one
// group never reads as another's.
TEST(LanguageTexts, EveryItemOfEveryGroupStandsInEachLanguageInAnEntryOfItsOwn) {
    // Collects the entries claimed so far. An insert that fails means that two groups, or two
    // blocks of one group, claim the same entry.
    std::set<std::size_t> entriesSeen;
    for (const TextGroup& group : LanguageTextGroups()) {
        ASSERT_GT(group.items, 0u) << group.start;
        for (uint8_t language = 0; language < kLanguageCount; ++language) {
            const auto items = LanguageTextItems(group, language);
            ASSERT_EQ(items.size(), group.items) << group.start << " " << int{language};
            for (std::size_t item = 0; item < group.items; ++item) {
                // For the group at 42 with 9 items, item 8 in language 6 is entry 42 + 54 + 8 =
                // 104.
                const std::size_t entry = group.start + language * group.items + item;
                EXPECT_TRUE(entriesSeen.insert(entry).second) << "entry " << entry << " in two groups";
                // Compares the pointers, so the item must be the table's own entry and not just an
                // equal text.
                EXPECT_EQ(items[item], LanguageTextEntry(entry)) << entry;
                EXPECT_STREQ(LanguageText(group, language, item), items[item]) << entry;
                EXPECT_NE(std::wstring(items[item]), L"") << entry;
            }
        }
    }
    // As no entry was met twice and each one had a text, an equal count means that no entry is
    // left without a group.
    EXPECT_EQ(entriesSeen.size(), kLanguageTextCount) << "every entry belongs to a group";
}

// Entry = group start + language * items + item.
TEST(LanguageTexts, ListEntriesAreLanguageBlocksOfItems) {
    EXPECT_STREQ(LanguageTextEntry(42), L"  Cut ");
    // One block of nine items further on is the same item, Cut, in language 1.
    EXPECT_STREQ(LanguageTextEntry(42 + 9), L"  剪下");
    EXPECT_STREQ(LanguageTextEntry(42 + 6 * 9 + 8), L"  Сохранить ");
    EXPECT_STREQ(LanguageTextEntry(168 + 15), L" Web: Favorites");
    // Here the factors are swapped: three items times language 6, plus item 2, is entry 398.
    EXPECT_STREQ(LanguageTextEntry(378 + 3 * 6 + 2), L" Удалить параметры ");
    // Language 5, item 8 of the group of 16 at 168 is entry 256.
    EXPECT_STREQ(LanguageText(kMultimediaTexts, 5, 8), LanguageTextEntry(168 + 5 * 16 + 8));
}

// One text to compare, found by group, language and item. The blanks at its ends count too.
struct Spot {
    TextGroup group;
    uint8_t language;
    std::size_t item;
    const wchar_t* text;
};

TEST(LanguageTexts, QuotedTextsStandAsQuotedBlanksIncluded) {
    const Spot spots[] = {
        {kLanguageNames, 0, 0, L" English "},
        {kLanguageNames, 6, 0, L" Russia "},
        {kKeyUpText, 0, 0, L" Up   "},
        {kKeyDownText, 0, 0, L" Down "},
        {kUnknownKeyText, 0, 0, L" unknown"},
        {kSecondsDelayText, 0, 0, L" Seconds delay "},
        {kKeyWordText, 1, 0, L"鍵"},
        {kKeyWordText, 3, 0, L" Maustaste"},
        {kBasicCommandTexts, 5, 2, L"  붙이기  "},
        {kBasicCommandTexts, 4, 7, L"  貼り付け "},
        {kSingleKeySettingTitle, 0, 0, L"Single    Key    Setting"},
        {kSingleKeySettingTitle, 6, 0, L"  Настройки одной клавишей  "},
        {kAdditionalCommandTexts, 1, 0, L"  切換視窗       "},
        {kAdditionalCommandTexts, 3, 1, L"  Fenster schließen"},
        {kMultimediaTexts, 5, 8, L" 볼륨 – "},
        {kMultimediaTexts, 0, 6, L" Media play/pause"},
        {kSingleKeyPrompt, 3, 0, L"Verzögerungsdauer Einzelne Taste "},
        {kKeyStepEditTitle, 2, 0, L" 编 辑 宏 列 表 中 单 一 键    "},
        {kDelayStepEditTitle, 1, 0, L" 編 輯 巨 集 列 裱 中 延 遲 時 間 "},
        {kDelayPrompt, 5, 0, L" 지연 시간 삽입 "},
        {kTrayTooltipText, 4, 0, L"Orvex Talvern KeyBoard"},
        {kTrayCloseItem, 1, 0, L"關閉Talvern應用程序"},
        {kTrayProfilePrefix, 2, 0, L" Talvern 配置模式 "},
        {kTrayShowItem, 3, 0, L"Laden Talvern Keyboard Configuration"},
        {kPleaseSelectText, 1, 0, L"請選擇"},
        {kPleaseSelectText, 2, 0, L"请选择 "},
        {kProgramVersionPrefix, 0, 0, L"Current GUI SoftWare Version : "},
        {kProgramVersionPrefix, 4, 0, L" 使用中のGUIソフトウェアバージョン ："},
        {kStepMenuTexts, 0, 0, L"Insert Default Delay"},
        {kStepMenuTexts, 5, 2, L" 삭제  "},
        {kFirmwareVersionPrefix, 3, 0, L"Aktuelle Firmware-Version : "},
        {kPlayOnceText, 0, 0, L" Play once "},
        {kToggleContinuousPlayText, 0, 0, L" Toggle continuous play on/off "},
        {kDefineNText, 0, 0, L" Define N : "},
        {kNumericRangeNotice, 0, 0, L"Please enter numeric value between 1-99"},
    };
    for (const Spot& spot : spots)
        EXPECT_STREQ(LanguageText(spot.group, spot.language, spot.item), spot.text)
            << "group " << spot.group.start << " language " << int{spot.language} << " item " << spot.item;
}

TEST(LanguageTexts, TheTrayTooltipIsTheSameInAllLanguages) {
    for (uint8_t language = 0; language < kLanguageCount; ++language)
        EXPECT_STREQ(LanguageText(kTrayTooltipText, language), L"Orvex Talvern KeyBoard");
}

// A text of blanks alone counts in full, here and in TrailingBlanks.
std::size_t LeadingBlanks(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L' ');
    return first == std::wstring::npos ? text.size() : first;
}

// For " Up   " the last letter is at index 2 of 6 characters, so 6 - 1 - 2 gives 3 blanks.
std::size_t TrailingBlanks(const std::wstring& text) {
    const std::size_t last = text.find_last_not_of(L' ');
    return last == std::wstring::npos ? text.size() : text.size() - 1 - last;
}

// Groups whose translations the program supplies itself keep the English
// text's blanks, so labels built from them line up in every language.
TEST(LanguageTexts, TranslatedTextsKeepTheBlanksOfTheEnglishText) {
    // Only these groups are held to the English blanks. Others differ on purpose in the quotes
    // above, such as "鍵" without any and " Maustaste" with one in front.
    const TextGroup translated[] = {
        kKeyUpText,        kKeyDownText,          kUnknownKeyText,
        kSecondsDelayText, kMacroKeySettingTitle, kSelectMacroKeyText,
        kPlayOptionText,   kDefineNTimesText,     kPlayOnceText,
        kPlayNTimesText,   kPlayWhilePressedText, kToggleContinuousPlayText,
        kDefineNText,      kNumericRangeNotice,
    };
    for (const TextGroup& group : translated) {
        const std::wstring english = LanguageText(group, 0);
        std::set<std::wstring> distinct;
        for (uint8_t language = 0; language < kLanguageCount; ++language) {
            const std::wstring text = LanguageText(group, language);
            EXPECT_EQ(LeadingBlanks(text), LeadingBlanks(english)) << group.start << " " << int{language};
            EXPECT_EQ(TrailingBlanks(text), TrailingBlanks(english)) << group.start << " " << int{language};
            if (language != 0) {
                EXPECT_NE(text, english) << group.start << " " << int{language};
            }
            distinct.insert(text);
        }
        // Two languages may share a wording, but a third copy fails.
        EXPECT_GE(distinct.size(), 6u) << group.start;
    }
    // The four words of the macro key title stay four blanks apart.
    for (uint8_t language = 0; language < kLanguageCount; ++language) {
        const std::wstring title = LanguageText(kMacroKeySettingTitle, language);
        const std::size_t gap = title.find(L"    ");
        ASSERT_NE(gap, std::wstring::npos) << int{language};
        // The second search starts behind the four blanks already found, so the same gap is not
        // counted twice.
        EXPECT_NE(title.find(L"    ", gap + 4), std::wstring::npos) << int{language};
    }
}

TEST(LanguageTexts, AddressesAreOurOwnHttpsPagesOnePerLanguage) {
    for (const TextGroup& group :
         {kSoftwareUpdateAddress, kFirmwareUpdateAddress, kWebSiteAddress, kSocialNetworkAddress}) {
        std::set<std::wstring> distinct;
        for (uint8_t language = 0; language < kLanguageCount; ++language) {
            const std::wstring address = LanguageText(group, language);
            // Searching backwards from position 0 can only match at the very start, so this is a
            // test of the prefix.
            EXPECT_EQ(address.rfind(L"https://", 0), 0u) << address;
            EXPECT_NE(address.find(L".orvex.example/"), std::wstring::npos) << address;
            // Blanks, quotes and the characters that the Windows command shell gives a meaning to
            // must not occur in an address.
            EXPECT_EQ(address.find_first_of(L" \"%^&|<>"), std::wstring::npos) << address;
            distinct.insert(address);
        }
        // Stricter than for the other texts: no two languages may share a page, English included.
        EXPECT_EQ(distinct.size(), kLanguageCount);
    }
    EXPECT_STREQ(LanguageText(kSoftwareUpdateAddress, 0), L"https://www.orvex.example/support/software");
}

TEST(LanguageTexts, UnknownLanguageReadsEnglishAndMissingItemsReadEmpty) {
    // 7 is the first index past the last language and 255 the largest a uint8_t holds; both read
    // language 0.
    EXPECT_STREQ(LanguageText(kBasicCommandTexts, 7, 0), L"  Cut ");
    EXPECT_STREQ(LanguageText(kBasicCommandTexts, 255, 8), L"  Save ");
    // Item 9 is one past the group's nine. Plain arithmetic would give entry 105, which lies
    // outside the group, so the item has to be checked against the group's size.
    EXPECT_STREQ(LanguageText(kBasicCommandTexts, 6, 9), L"");
    EXPECT_STREQ(LanguageText(kTrayShowItem, 0, 1), L"");
}

}  // namespace
}  // namespace corvane
