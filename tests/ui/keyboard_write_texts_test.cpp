/*
 * Checks the messages shown around keyboard writes, first as single texts and then as texts about
 * a set of profiles. WriteTextOf puts a given string in place of the mark {n}; ProfilesTextOf
 * takes a bit mask instead, and the expected texts show it listing the profiles the way
 * ProfileNumbers does. Passing the mark itself as the value makes its place visible in the result.
 */
#include "ui/texts/keyboard_write_texts.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

// Kept by hand: a WriteText value not listed here is not covered by the language test below.
constexpr WriteText kAll[] = {
    WriteText::kSaveNotReached,      WriteText::kDefaultNotReached,
    WriteText::kSwitchNotReached,    WriteText::kReadBackFailed,
    WriteText::kReadBackFailedMany,  WriteText::kNeverRead,
    WriteText::kChangesReplaced,     WriteText::kChangesReplacedMany,
    WriteText::kMacroFilesNotSaved,  WriteText::kExportNotWritten,
    WriteText::kUnsavedTitle,        WriteText::kUnsavedQuestion,
    WriteText::kUnsavedQuestionMany, WriteText::kSaveButton,
    WriteText::kDiscardButton,       WriteText::kCancelButton,
    WriteText::kWritingTitle,        WriteText::kReadingTitle,
    WriteText::kSecondsLeft,         WriteText::kSaveBusy,
    WriteText::kDefaultBusy,
};

TEST(KeyboardWriteTexts, EveryTextHasItsOwnWordingInEachLanguageAndKeepsItsPlaceForTheNumber) {
    for (WriteText text : kAll) {
        const std::wstring english = WriteTextOf(text, 0, L"{n}");
        // The English text decides whether a number belongs in the others, so a translation that
        // drops or adds the mark fails.
        const bool numbered = english.find(L"{n}") != std::wstring::npos;
        std::set<std::wstring> seen;
        for (uint8_t language = 0; language < 7; ++language) {
            const std::wstring own = WriteTextOf(text, language, L"{n}");
            SCOPED_TRACE(testing::Message()
                         << "text " << static_cast<int>(text) << ", language " << static_cast<int>(language));
            EXPECT_FALSE(own.empty());
            EXPECT_EQ(own.find(L"{n}") != std::wstring::npos, numbered);
            if (language > 0) {
                EXPECT_NE(own, english);
            }
            seen.insert(own);
        }
        // Japanese and Chinese may share a word ("保存", "取消"); the others differ.
        EXPECT_GE(seen.size(), 6u) << static_cast<int>(text);
    }
}

TEST(KeyboardWriteTexts, TheNumberTakesEveryPlaceAndOtherLanguagesReadEnglish) {
    EXPECT_EQ(WriteTextOf(WriteText::kSecondsLeft, 0, L"3"), L"3 s left");
    EXPECT_EQ(WriteTextOf(WriteText::kSecondsLeft, 9, L"3"), L"3 s left");
    EXPECT_EQ(
        WriteTextOf(WriteText::kChangesReplaced, 3, L"2"),
        L"Die nicht gespeicherten Änderungen von Profil 2 wurden durch den Inhalt der Tastatur ersetzt.");
    // A replacement that itself holds the mark is not replaced again.
    EXPECT_EQ(WriteTextOf(WriteText::kSecondsLeft, 0, L"{n}{n}"), L"{n}{n} s left");
}

TEST(ProfilesTextOf, SeveralProfilesTakeTheManyFormWhereALanguageHasOne) {
    // Bit n stands for profile n + 1, so 0b0100 is profile 3 alone and takes the singular form.
    EXPECT_EQ(ProfilesTextOf(WriteText::kChangesReplaced, 0, 0b0100),
              L"The unsaved changes of profile 3 were replaced by what the keyboard holds.");
    // Bits 0 and 2 are two profiles, which selects the many form and the list "1, 3".
    EXPECT_EQ(ProfilesTextOf(WriteText::kChangesReplaced, 0, 0b0101),
              L"The unsaved changes of profiles 1, 3 were replaced by what the keyboard holds.");
    // The first 16 characters reach just past the list, enough to show the Russian many form.
    EXPECT_EQ(ProfilesTextOf(WriteText::kUnsavedQuestion, 6, 0b0011).substr(0, 16), L"В профилях 1, 2 ");
    // A text without a many form keeps its own.
    EXPECT_EQ(ProfilesTextOf(WriteText::kUnsavedTitle, 0, 0b0011), L"Unsaved changes");
}

TEST(ProfileNumbers, NamesTheProfilesOfTheMaskInOrder) {
    // An empty mask gives an empty string, with no stray separator.
    EXPECT_EQ(ProfileNumbers(0), L"");
    EXPECT_EQ(ProfileNumbers(0b0001), L"1");
    EXPECT_EQ(ProfileNumbers(0b1010), L"2, 4");
    EXPECT_EQ(ProfileNumbers(0b1111), L"1, 2, 3, 4");
}

}  // namespace
}  // namespace corvane
