/*
 * Checks the text form of the automatic profile rules in both directions: composing rules into
 * text and reading text or raw bytes back. One sample text and the rules it stands for serve as
 * the shared fixture. The damage cases each change one place in that text and expect the whole
 * file to be refused with the right line number, while the last tests cover the encoding of the
 * bytes.
 */
#include "storage/auto_profile_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "storage/list_text_encoding.h"

namespace corvane {
namespace {

// The text the program writes for two rules and a default, which each case breaks in one place.
constexpr std::u16string_view kSaneText =
    u"[automatic profiles]\r\n"
    u"switching=01\r\n"
    u"default=03\r\n"
    u"program_01=\"game.exe\"\r\n"
    u"profile_01=02\r\n"
    u"program_02=\"C:\\Program Files\\Edit\\edit.exe\"\r\n"
    u"profile_02=04\r\n";

// Profiles count from 0 in memory and from 1 in the text: default=03 is 2 here, and profile_02=04
// is 3.
AutoProfileRules SaneRules() {
    AutoProfileRules rules;
    rules.defaultProfile = 2;
    rules.rules = {{u"game.exe", 1}, {u"C:\\Program Files\\Edit\\edit.exe", 3}};
    return rules;
}

// Changes the first occurrence only. A text that is not found fails the test but does not end it,
// because ASSERT cannot be used in a function that returns a value; the check below then keeps
// replace from throwing.
std::u16string Replaced(std::u16string_view text, std::u16string_view what, std::u16string_view with) {
    std::u16string out(text);
    const std::size_t at = out.find(what);
    EXPECT_NE(at, std::u16string::npos) << "the fixture holds the text to break";
    if (at != std::u16string::npos) out.replace(at, what.size(), with);
    return out;
}

TEST(AutoProfileList, TheProgramsTextReadsAsItsRulesAndBack) {
    const AutoProfileListRead read = ReadAutoProfileList(kSaneText);
    // The problem text is copied unit by unit into a narrow string just to print it when the check
    // fails.
    ASSERT_TRUE(read.rules.has_value()) << std::string(read.problem.begin(), read.problem.end());
    EXPECT_EQ(*read.rules, SaneRules());
    EXPECT_EQ(ComposeAutoProfileList(SaneRules()), kSaneText);
}

TEST(AutoProfileList, HandWrittenFormsReadTheSame) {
    // Case of names, blanks, comments, LF line ends, unquoted values, numbers out of order.
    const std::u16string text =
        u"; my rules\n\n [Automatic Profiles] \nprofile_7 = 4\nPROGRAM_7 = C:\\Program "
        u"Files\\Edit\\edit.exe\n"
        u"default=3\nprogram_2=game.exe\nprofile_2=2";
    // The rules are numbered 7 and 2, with gaps and in reverse, yet must equal the sample: 2 is
    // game.exe and comes first.
    const AutoProfileListRead read = ReadAutoProfileList(text);
    ASSERT_TRUE(read.rules.has_value()) << std::string(read.problem.begin(), read.problem.end());
    // Rules come in the order of their numbers; switching is on unless the file says otherwise.
    EXPECT_EQ(*read.rules, SaneRules());
}

TEST(AutoProfileList, SwitchingOffAndNoDefaultAreKept) {
    AutoProfileRules rules = SaneRules();
    rules.switching = false;
    rules.defaultProfile.reset();
    const AutoProfileListRead read = ReadAutoProfileList(ComposeAutoProfileList(rules));
    ASSERT_TRUE(read.rules.has_value());
    EXPECT_EQ(*read.rules, rules);
    // Rules without any entry are valid too. An optional without a value is unequal to any rules,
    // so this also checks that the reading succeeded.
    EXPECT_EQ(ReadAutoProfileList(ComposeAutoProfileList(AutoProfileRules{})).rules, AutoProfileRules{});
}

// One way to break the sample: what is replaced, what it becomes, and the line, counted from 1,
// that the reader must name.
struct Damage {
    std::u16string_view what;
    std::u16string_view with;
    std::size_t line;
};

class AutoProfileListDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(AutoProfileListDamage, TheWholeFileIsRefusedNamingTheLine) {
    const AutoProfileListRead read =
        ReadAutoProfileList(Replaced(kSaneText, GetParam().what, GetParam().with));
    EXPECT_FALSE(read.rules.has_value());
    EXPECT_EQ(read.line, GetParam().line);
    EXPECT_FALSE(read.problem.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoProfileListDamage,
    ::testing::Values(
        Damage{u"[automatic profiles]", u"[macro list]", 1},
        Damage{u"[automatic profiles]\r\n", u"", 1},  // settings before any section
        Damage{u"[automatic profiles]", u"[automatic profiles", 1},
        Damage{u"switching=01", u"switching=02", 2}, Damage{u"switching=01", u"switching=on", 2},
        Damage{u"default=03", u"default=05", 3}, Damage{u"default=03", u"default=-1", 3},
        Damage{u"profile_01=02", u"profile_01=00", 5}, Damage{u"profile_01=02", u"profile_01=", 5},
        Damage{u"profile_01=02", u"profile_01=02\r\nprofile_1=03", 6},  // one rule's profile twice
        Damage{u"profile_02=04", u"profile_03=04", 6},                  // rule 2 without its profile
        Damage{u"program_02=\"C:\\Program Files\\Edit\\edit.exe\"", u"program_02=\"GAME.EXE\"", 6},
        Damage{u"program_01=\"game.exe\"", u"program_01=\"ga?me.exe\"", 4},
        Damage{u"program_01=\"game.exe\"", u"program_01=\"\"", 4}, Damage{u"program_01", u"program_00", 4},
        Damage{u"program_01", u"program_1000", 4}, Damage{u"default=03", u"colour=03", 3},
        Damage{u"default=03", u"default 03", 3},
        Damage{u"profile_02=04\r\n", u"profile_02=04\r\n[automatic profiles]\r\n", 8}));

TEST(AutoProfileList, BytesMustBeUnicodeWithAMarkOrPlainAscii) {
    const std::vector<uint8_t> marked = EncodeUtf16LeWithMark(kSaneText);
    EXPECT_EQ(ReadAutoProfileListBytes(marked).rules, SaneRules());
    // Narrowing each unit to a byte loses nothing, as the sample is pure ASCII.
    const std::vector<uint8_t> ascii(kSaneText.begin(), kSaneText.end());
    EXPECT_EQ(ReadAutoProfileListBytes(ascii).rules, SaneRules());

    std::vector<uint8_t> ansi = ascii;
    ansi.insert(ansi.begin() + 30, 0xE4);  // a byte of some code page, unmarked
    EXPECT_FALSE(ReadAutoProfileListBytes(ansi).rules.has_value());
    // Skips the two bytes of the mark; the rest is still UTF-16 but can no longer be recognised as
    // such.
    const std::vector<uint8_t> unmarkedUtf16(marked.begin() + 2, marked.end());
    EXPECT_FALSE(ReadAutoProfileListBytes(unmarkedUtf16).rules.has_value());
    EXPECT_FALSE(ReadAutoProfileListBytes({}).rules.has_value()) << "an empty file names no section";
    // One byte over the largest size accepted.
    const std::vector<uint8_t> huge(kLargestAutoProfileFile + 1, ';');
    EXPECT_FALSE(ReadAutoProfileListBytes(huge).rules.has_value());
}

TEST(AutoProfileList, ProgramsOfEveryLanguageSurviveTheFile) {
    AutoProfileRules rules;
    // Covers four scripts and each of the four profiles, 0 to 3.
    rules.rules = {{u"遊戲.exe", 0}, {u"D:\\Игры\\игра.exe", 1}, {u"ゲーム.exe", 2}, {u"게임.exe", 3}};
    const std::vector<uint8_t> bytes = EncodeUtf16LeWithMark(ComposeAutoProfileList(rules));
    // FF FE is the byte order mark of little-endian UTF-16, needed here because these names are
    // not ASCII.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    EXPECT_EQ(ReadAutoProfileListBytes(bytes).rules, rules);
}

}  // namespace
}  // namespace corvane
