/*
 * Walks the history texts by enum value through seven languages and checks that each has its own
 * wording and keeps the inserted value wherever the English text has one.
 */
#include "ui/texts/history_texts.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

TEST(HistoryTexts, EveryTextHasItsOwnWordingInEachLanguageAndKeepsItsPlaceForTheValue) {
    // kSetupFileFilter is the upper end of the walk, so a text placed after it in the enum would
    // go unchecked.
    for (int n = 0; n <= static_cast<int>(HistoryText::kSetupFileFilter); ++n) {
        const auto text = static_cast<HistoryText>(n);
        const std::wstring english = HistoryTextOf(text, 0, L"<v>");
        const bool filled = english.find(L"<v>") != std::wstring::npos;
        std::set<std::wstring> seen;
        for (uint8_t language = 0; language < 7; ++language) {
            SCOPED_TRACE(testing::Message() << "text " << n << ", language " << static_cast<int>(language));
            const std::wstring own = HistoryTextOf(text, language, L"<v>");
            EXPECT_FALSE(own.empty());
            EXPECT_EQ(own.find(L"<v>") != std::wstring::npos, filled);
            EXPECT_EQ(own.find(L"{1}"), std::wstring::npos);
            if (language > 0) {
                EXPECT_NE(own, english);
            }
            seen.insert(own);
        }
        // One pair of languages may share a wording, though line by line none may equal English.
        EXPECT_GE(seen.size(), 6u) << n;
    }
    // The file dialogs' filter pairs descriptions with patterns and ends in "||".
    for (uint8_t language = 0; language < 7; ++language)
        EXPECT_TRUE(HistoryTextOf(HistoryText::kSetupFileFilter, language).ends_with(L"|*.*||"));
    // Language 9 lies outside 0 to 6 and reads English.
    EXPECT_EQ(HistoryTextOf(HistoryText::kNothingToUndo, 9, L"2"), L"Profile 2 has no save to undo.");
}

}  // namespace
}  // namespace corvane
