/*
 * The bytes of a list file are decoded to UTF-16 text, and that text is searched and rewritten as
 * INI sections. An absent result has a meaning in both halves: DecodeMarkedText gives nullopt for
 * bytes without a byte order mark, FindIniValue for a key it does not find. Writing and reading
 * have to agree, so one test composes sections with ReplaceIniSection and looks the values up
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/ini_text.h"
#include "storage/list_text_encoding.h"

namespace corvane {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

TEST(ListTextEncoding, MarkedFormsDecodeAndUnmarkedAreLeftToThePlatform) {
    EXPECT_EQ(DecodeMarkedText(Bytes({0xFF, 0xFE, 'A', 0, 0x23, 0x90})), u"A\u9023");
    // Big-endian form. The odd byte 0x55 at the end is half a unit and is dropped.
    EXPECT_EQ(DecodeMarkedText(Bytes({0xFE, 0xFF, 0, 'A', 0x90, 0x23, 0x55})), u"A\u9023");
    // E9 80 A3 becomes the single unit 9023, while the four-byte sequence becomes a surrogate
    // pair.
    EXPECT_EQ(DecodeMarkedText(Bytes({0xEF, 0xBB, 0xBF, 'A', 0xE9, 0x80, 0xA3, 0xF0, 0x9F, 0x98, 0x80})),
              u"A\u9023\U0001F600");
    EXPECT_EQ(DecodeMarkedText(Bytes({'[', 'a', ']'})), std::nullopt);
    EXPECT_EQ(DecodeMarkedText(Bytes({})), std::nullopt);
}

// Each bad byte gives its own U+FFFD: one for 0x80, two for C0 AF and two for E9 80, with the
// valid 'a' kept between them.
TEST(ListTextEncoding, InvalidUtf8BecomesReplacementCharacters) {
    // A lone continuation byte, an overlong slash, a truncated sequence.
    EXPECT_EQ(DecodeMarkedText(Bytes({0xEF, 0xBB, 0xBF, 0x80, 'a', 0xC0, 0xAF, 0xE9, 0x80})),
              u"\uFFFDa\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(ListTextEncoding, WritesUtf16LeWithMark) {
    EXPECT_EQ(EncodeUtf16LeWithMark(u"A\u9023"), Bytes({0xFF, 0xFE, 'A', 0, 0x23, 0x90}));
    EXPECT_EQ(DecodeMarkedText(EncodeUtf16LeWithMark(u"Макрос")), u"Макрос");
}

TEST(IniText, FindsValuesAsThePlatformReadsThem) {
    // The lines end in CR LF, a lone LF or a lone CR, and each counts as a break. The second
    // macro_01 loses to the first.
    const std::u16string text =
        u"key=outside\r\n"
        u"[other]\r\nmacro_01=wrong\r\n"
        u"[ Macro List ]\n"
        u"  MACRO_01 =  spaced  \n"
        u"macro_02=\"quoted \"\r"
        u"macro_03='single'\r\n"
        u"macro_04=a=b\r\n"
        u"macro_01=second\r\n"
        u"macro_05\r\n"
        u"[macro list]\r\nmacro_06=later section\r\n";
    EXPECT_EQ(FindIniValue(text, u"macro list", u"macro_01"), u"spaced");
    EXPECT_EQ(FindIniValue(text, u"macro list", u"macro_02"), u"quoted ");
    EXPECT_EQ(FindIniValue(text, u"macro list", u"macro_03"), u"single");
    EXPECT_EQ(FindIniValue(text, u"macro list", u"macro_04"), u"a=b");
    // A key without an equals sign is found with an empty value, unlike macro_07, which is absent.
    EXPECT_EQ(FindIniValue(text, u"macro list", u"macro_05"), u"");
    EXPECT_EQ(FindIniValue(text, u"macro list", u"macro_06"), u"later section");
    EXPECT_EQ(FindIniValue(text, u"macro list", u"macro_07"), std::nullopt);
    EXPECT_EQ(FindIniValue(text, u"macro list", u"key"), std::nullopt);
    EXPECT_EQ(FindIniValue(u"", u"macro list", u"macro_01"), std::nullopt);
}

TEST(IniText, ReplacingASectionKeepsEverythingElse) {
    const std::u16string text =
        u"; kept comment\r\n[macro list]\r\nmacro_01=old\r\n[other]\r\nx = 1\r\n[MACRO "
        u"LIST]\r\nmacro_09=old\r\n[last]";
    // Both sections of that name go, whatever their case, and the new one is put at the end.
    // "[last]" had no line break, so one is added before it.
    EXPECT_EQ(ReplaceIniSection(text, u"macro list", {{u"macro_01", u"A"}}),
              u"; kept comment\r\n[other]\r\nx = 1\r\n[last]\r\n[macro list]\r\nmacro_01=A\r\n");
    EXPECT_EQ(ReplaceIniSection(u"", u"macro list", {}), u"[macro list]\r\n");
}

TEST(IniText, ValuesThatTheReaderWouldChangeAreQuotedAndReadBackUnchanged) {
    const std::u16string values[] = {u" lead", u"trail ", u"\u3000wide", u"\"both\"", u"'single'",
                                     u"\"",    u"''",     u"a\"b",       u"=x",       u"[not a section]",
                                     u";x"};
    for (const std::u16string& value : values) {
        const std::u16string text = ReplaceIniSection(u"", u"s", {{u"k", value}});
        EXPECT_EQ(FindIniValue(text, u"s", u"k"), value) << std::string(value.begin(), value.end());
    }
    EXPECT_EQ(ReplaceIniSection(u"", u"s", {{u"k", u" a"}}), u"[s]\r\nk=\" a\"\r\n");
}

TEST(IniText, ValuesWithLineBreaksAreNeverWritten) {
    EXPECT_FALSE(IsWritableIniValue(u"x\r\nmacro_selected=99"));
    EXPECT_FALSE(IsWritableIniValue(u"tab\t"));
    EXPECT_TRUE(IsWritableIniValue(u"連發 1"));
    // The entry with the line break is dropped whole, so y=2 cannot turn into a key of its own.
    EXPECT_EQ(ReplaceIniSection(u"", u"s", {{u"a", u"1"}, {u"b", u"x\ny=2"}}), u"[s]\r\na=1\r\n");
}

}  // namespace
}  // namespace corvane
