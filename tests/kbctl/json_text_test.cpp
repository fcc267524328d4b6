/*
 * Checks the two text encoders on UTF-16 input, where they differ on a lone surrogate: JSON
 * escapes it, UTF-8 replaces it.
 */
#include "tools/kbctl/json_text.h"

#include <gtest/gtest.h>

#include "tools/kbctl/utf8_text.h"

namespace corvane::kbctl {
namespace {

TEST(JsonText, EscapesQuotesBackslashesAndControlCharacters) {
    EXPECT_EQ(JsonString(u"C:\\Games\\\"x\".exe"), u"\"C:\\\\Games\\\\\\\"x\\\".exe\"");
    EXPECT_EQ(JsonString(u"a\nb\tc\x01"), u"\"a\\nb\\tc\\u0001\"");
}

TEST(JsonText, KeepsSurrogatePairsAndEscapesLoneSurrogates) {
    EXPECT_EQ(JsonString(u"\U0001F600"), u"\"\U0001F600\"");
    // Built from char16_t values because a string literal cannot name a surrogate with a universal
    // character name.
    const std::u16string lone{u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(JsonString(lone), u"\"a\\ud800b\"");
}

TEST(Utf8Text, EncodesEveryRangeAndReplacesLoneSurrogates) {
    // One character for each encoded length, from one to four bytes.
    EXPECT_EQ(Utf8Of(u"A\u00e9\u8b8a\U0001F600"), "A\xC3\xA9\xE8\xAE\x8A\xF0\x9F\x98\x80");
    const std::u16string lone{char16_t(0xDC00), u'x'};
    EXPECT_EQ(Utf8Of(lone), "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace corvane::kbctl
