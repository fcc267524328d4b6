/*
 * Checks how a program's path is matched to a keyboard profile and how the list of rules is
 * edited. Most tests start from one small rule set, change it through SetRule or RemoveRule, and
 * look at both the return value and the list left behind. Lookup, replacing and removing share one
 * idea of sameness, which ignores case. The last test decides when the foreground program has to
 * be watched at all.
 */
#include "model/auto_profile_rules.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Holds a path rule and a name rule that both fit C:\Tools\Edit.exe, so a lookup shows which one
// wins. Tests also rely on game.exe being at index 0.
AutoProfileRules SaneRules() {
    AutoProfileRules rules;
    rules.rules = {{u"game.exe", 1}, {u"C:\\Tools\\Edit.exe", 2}, {u"edit.exe", 3}};
    return rules;
}

// A program in front and the profile it should get.
struct Front {
    const char16_t* imagePath;
    std::optional<uint8_t> wanted;
};

TEST(AutoProfileRules, AProgramFindsItsPathRuleThenItsNameRuleThenTheDefault) {
    AutoProfileRules rules = SaneRules();
    // Profile 0 is a real default and differs from having none, which is tested at the end.
    rules.defaultProfile = 0;
    const Front cases[] = {
        {u"D:\\Games\\GAME.EXE", 1},                // a name rule, without regard to case
        {u"c:/tools/edit.exe", 2},                  // the whole path wins over the name; '/' counts as '\'
        {u"C:\\Other\\Edit.exe", 3},                // another file of that name: the name rule
        {u"C:\\Games\\game.exe.bak", 0},            // names match whole, not by their start
        {u"C:\\Games\\agame.exe", 0},    {u"", 0},  // a program whose path is unknown gets the default
    };
    // Taken by reference, so that &front - cases gives the index of the failing row.
    for (const Front& front : cases)
        EXPECT_EQ(ProfileForProgram(rules, front.imagePath), front.wanted) << &front - cases;
    rules.defaultProfile.reset();
    EXPECT_EQ(ProfileForProgram(rules, u"C:\\x\\other.exe"), std::nullopt) << "the profile is left as it is";
}

// Case is compared letter by letter, across scripts and full-width forms. ß and ss differ in
// length and stay different, and a name that is just the start of another does not match.
TEST(AutoProfileRules, LettersOfEveryLanguageCompareWithoutCase) {
    EXPECT_TRUE(SameProgram(u"ÄPFEL.EXE", u"äpfel.exe"));
    EXPECT_TRUE(SameProgram(u"ИГРА.exe", u"игра.EXE"));
    EXPECT_TRUE(SameProgram(u"ŁÓDŹ.exe", u"łódź.exe"));
    EXPECT_TRUE(SameProgram(u"ＧＡＭＥ.exe", u"ｇａｍｅ.exe"));
    EXPECT_TRUE(SameProgram(u"遊戲.exe", u"遊戲.exe"));
    EXPECT_FALSE(SameProgram(u"ß.exe", u"ss.exe"));
    EXPECT_FALSE(SameProgram(u"game.exe", u"game.ex"));
}

// GAME.exe replaces rule 0 in place, so the count stays 3. new.exe is added at the end, is removed
// under another spelling, and a second removal finds nothing.
TEST(AutoProfileRules, SetReplacesTheProgramsRuleOrAddsOne) {
    AutoProfileRules rules = SaneRules();
    ASSERT_TRUE(SetRule(rules, u"GAME.exe", 3));
    ASSERT_EQ(rules.rules.size(), 3u);
    EXPECT_EQ(rules.rules[0].program, u"GAME.exe") << "the name as given last";
    EXPECT_EQ(rules.rules[0].profile, 3);
    ASSERT_TRUE(SetRule(rules, u"new.exe", 0));
    EXPECT_EQ(rules.rules.back().program, u"new.exe");
    EXPECT_TRUE(RemoveRule(rules, u"NEW.EXE"));
    EXPECT_FALSE(RemoveRule(rules, u"new.exe"));
    EXPECT_EQ(rules.rules.size(), 3u);
}

// Covers an empty name, one character too many, a tab, characters Windows forbids in file names,
// and a path that ends in a separator. Each starts from fresh rules, so any partial change shows
// up.
TEST(AutoProfileRules, SetRefusesWhatCouldNotBeAProgramAndChangesNothing) {
    const std::u16string tooLong(kLongestAutoProfileProgram + 1, u'a');
    const std::u16string longest(kLongestAutoProfileProgram, u'a');
    for (const std::u16string& program :
         {std::u16string(), tooLong, std::u16string(u"a\tb.exe"), std::u16string(u"a?.exe"),
          std::u16string(u"\"q\".exe"), std::u16string(u"C:\\games\\"), std::u16string(u"a|b")}) {
        AutoProfileRules rules = SaneRules();
        EXPECT_FALSE(SetRule(rules, program, 0));
        EXPECT_EQ(rules, SaneRules());
    }
    AutoProfileRules rules = SaneRules();
    EXPECT_FALSE(SetRule(rules, u"game.exe", 4)) << "profiles are 0..3";
    // The limit itself is still allowed; one more was refused above.
    EXPECT_TRUE(SetRule(rules, longest, 0));
    EXPECT_TRUE(SetRule(rules, u"D:\\a b\\c.exe", 0)) << "paths hold separators and blanks";
}

TEST(AutoProfileRules, SetStopsAtTheMostRulesButStillChangesOne) {
    AutoProfileRules rules;
    for (std::size_t i = 0; i < kMostAutoProfileRules; ++i) {
        // Each name starts with a different ideograph. These have no upper or lower case, so no
        // name can replace an earlier one and the list really fills up.
        std::u16string program(1, static_cast<char16_t>(0x4E00 + i));
        program += u".exe";
        ASSERT_TRUE(SetRule(rules, program, 0));
    }
    EXPECT_FALSE(SetRule(rules, u"one.more.exe", 1));
    // A full list still takes a new profile for a program it already holds, since the count does
    // not grow.
    EXPECT_TRUE(SetRule(rules, rules.rules[5].program, 2));
    EXPECT_EQ(rules.rules.size(), kMostAutoProfileRules);
}

// A default alone is enough, and switching turned off overrides it. Assigning SaneRules resets
// both, so the last check rests on the rules alone.
TEST(AutoProfileRules, OnlyRulesOrADefaultWithSwitchingOnNeedWatching) {
    AutoProfileRules rules;
    EXPECT_FALSE(NeedsWatching(rules));
    rules.defaultProfile = 2;
    EXPECT_TRUE(NeedsWatching(rules));
    rules.switching = false;
    EXPECT_FALSE(NeedsWatching(rules));
    rules = SaneRules();
    EXPECT_TRUE(NeedsWatching(rules));
}

}  // namespace
}  // namespace corvane
