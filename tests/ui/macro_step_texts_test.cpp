/*
 * Checks how a macro step's delay is written as a label, which typed texts count as a number, and
 * which limit notice each language shows. The tests call free functions with fixed inputs and
 * share no state.
 */
#include "ui/texts/macro_step_texts.h"

#include <gtest/gtest.h>

#include "ui/texts/language_texts.h"

namespace corvane {
namespace {

TEST(DelayLabel, InsertedRowsHaveBlanksAroundTheTextRebuiltOnesNone) {
    const wchar_t* seconds = LanguageText(kSecondsDelayText, 0);
    EXPECT_EQ(DelayLabel(50, seconds, DelayLabelForm::kInserted), L"0.050  Seconds delay  ");
    EXPECT_EQ(DelayLabel(50, seconds, DelayLabelForm::kRebuilt), L"0.050 Seconds delay ");
    EXPECT_EQ(DelayLabel(1500, L"s", DelayLabelForm::kRebuilt), L"1.500s");
    // The largest 32-bit delay must be split as unsigned: 4294967295 gives 4294967 whole seconds
    // and 295 thousandths.
    EXPECT_EQ(DelayLabel(4294967295u, L"", DelayLabelForm::kRebuilt), L"4294967.295");
}

TEST(ReadTypedNumber, TheWholeTextMustBeTheNumber) {
    struct Case {
        const wchar_t* text;
        bool valid;
        long long value;
    };
    // Blanks may lead but not trail, and an empty text is a valid 0. Twenty nines overflow long
    // long, so they are refused rather than clamped.
    const Case cases[] = {
        {L"50", true, 50}, {L"  7", true, 7},
        {L"-3", true, -3}, {L"+4", true, 4},
        {L"", true, 0},    {L"12a", false, 0},
        {L"x", false, 0},  {L"7 ", false, 0},
        {L"-", false, 0},  {L"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        const TypedNumber number = ReadTypedNumber(c.text);
        EXPECT_EQ(number.valid, c.valid) << "'" << testing::PrintToString(std::wstring(c.text)) << "'";
        if (c.valid) {
            EXPECT_EQ(number.value, c.value);
        }
    }
}

TEST(MacroLimitNotices, EveryLanguageHasItsOwnAndOthersReadEnglish) {
    for (uint8_t language = 1; language < kLanguageCount; ++language) {
        EXPECT_STRNE(MacroSetFullNotice(language), MacroSetFullNotice(0));
        EXPECT_STRNE(MacroStepsFullNotice(language), MacroStepsFullNotice(0));
    }
    // 9 has to stay at or above kLanguageCount, or the loop above would demand the opposite.
    EXPECT_STREQ(MacroSetFullNotice(9), MacroSetFullNotice(0));
}

}  // namespace
}  // namespace corvane
