/*
 * Checks when a change of the program in front switches the keyboard's profile. The fixture plays
 * the surroundings of AutoSwitchDecider: Front reports a program, Wait moves the clock, and Tick
 * asks for a decision as a timer would and stores the answer as the current profile. A reported
 * program must stay in front for a settling time, and DueAt is empty while nothing is pending. The
 * last two tests cover the probe that settles whether the event hook or periodic checks report
 * such changes.
 */
#include "ui/auto/auto_switch_decider.h"

#include <gtest/gtest.h>

#include "ui/auto/foreground_source.h"

namespace corvane {
namespace {

const FrontProgram kGame{u"C:\\Games\\game.exe", false};
const FrontProgram kEditor{u"C:\\Tools\\edit.exe", false};
const FrontProgram kMail{u"C:\\Mail\\mail.exe", false};
// The program's own window is marked by the flag alone and carries no path.
const FrontProgram kOwn{{}, true};

AutoProfileRules Rules() {
    AutoProfileRules rules;
    // Rules name only the file, while the programs above carry full paths, so C:\Games\game.exe
    // has to match game.exe. The mail program is left without a rule on purpose, and no default
    // profile is set.
    rules.rules = {{u"game.exe", 1}, {u"edit.exe", 3}};
    return rules;
}

// A decider and the keyboard's profile, with a clock in milliseconds.
class Switching : public ::testing::Test {
  protected:
    void Front(const FrontProgram& front) { decider.OnFront(front, now, profile); }
    void Wait(uint64_t ms) { now += ms; }
    // What a due timer does: the profile switched to, if any.
    std::optional<uint8_t> Tick(bool blocked = false) {
        // The current profile is passed again here, so that a change made since OnFront can be
        // noticed.
        const std::optional<uint8_t> shown = decider.Decide(now, rules, profile, blocked);
        if (shown) profile = *shown;
        return shown;
    }
    std::optional<uint8_t> Settle(bool blocked = false) {
        // Waits the whole settling time, so whatever was pending before the call is due at the
        // Tick.
        Wait(kAutoSwitchSettleMs);
        return Tick(blocked);
    }

    AutoSwitchDecider decider;
    AutoProfileRules rules = Rules();
    uint64_t now = 1000;
    uint8_t profile = 0;
};

TEST_F(Switching, AProgramWithARuleSwitches300MsAfterItCameToTheFront) {
    Front(kGame);
    EXPECT_EQ(decider.DueAt(), now + 300);
    Wait(299);
    EXPECT_EQ(Tick(), std::nullopt) << "not before its time";
    Wait(1);
    EXPECT_EQ(Tick(), 1);
    EXPECT_FALSE(decider.DueAt().has_value());
    EXPECT_EQ(Settle(), std::nullopt) << "once per change";
}

TEST_F(Switching, AQuickAlternationSwitchesOnceForTheProgramLeftInFront) {
    Front(kGame);
    Wait(100);
    Front(kEditor);
    Wait(250);
    // The game came at 1000 and would have been due at 1300, but the editor replaced it at 1100
    // and is due at 1400. At 1350 neither may switch.
    EXPECT_EQ(Tick(), std::nullopt) << "the game's time was cut short";
    Front(kGame);
    EXPECT_EQ(Settle(), 1);
    // Back and forth from the game within 300 ms: the game stays decided.
    Front(kEditor);
    Wait(100);
    Front(kGame);
    // The game was the last program decided, so coming back to it cancels the pending editor and
    // starts no new wait.
    EXPECT_FALSE(decider.DueAt().has_value());
    EXPECT_EQ(Settle(), std::nullopt);
}

TEST_F(Switching, AProgramWithoutARuleLeavesTheProfileOrTakesTheDefault) {
    Front(kGame);
    Settle();
    Front(kMail);
    EXPECT_EQ(Settle(), std::nullopt);
    EXPECT_EQ(profile, 1);
    rules.defaultProfile = 2;
    // The editor comes in between because the mail program has already been decided, and reporting
    // it again would not be a change.
    Front(kEditor);
    EXPECT_EQ(Settle(), 3);
    Front(kMail);
    EXPECT_EQ(Settle(), 2);
}

TEST_F(Switching, TheProgramsOwnWindowsNeitherSwitchNorCountAsAChange) {
    // With a default set, the own window would switch to profile 2 if it were treated like any
    // program without a rule.
    rules.defaultProfile = 2;
    Front(kOwn);
    EXPECT_FALSE(decider.DueAt().has_value());
    Front(kGame);
    EXPECT_EQ(Settle(), 1);
    Front(kOwn);
    profile = 3;  // chosen by hand in the window
    Front(kGame);
    EXPECT_EQ(Settle(), std::nullopt) << "back from its own window: the game did not change";
    EXPECT_EQ(profile, 3);
    // Leaving the game for the window before its time drops the switch.
    Front(kEditor);
    Wait(100);
    Front(kOwn);
    EXPECT_EQ(Settle(), std::nullopt);
    Front(kEditor);
    EXPECT_EQ(Settle(), std::nullopt) << "edit.exe wants profile 3, which it has";
    // The editor has been decided since the game was last in front, even though it needed no
    // switch, so the game now counts as a change.
    Front(kGame);
    EXPECT_EQ(Settle(), 1);
}

TEST_F(Switching, AProfileChosenByHandHoldsUntilTheFrontChanges) {
    Front(kGame);
    Wait(200);
    // Front recorded profile 0, and by the time the decision is due the keyboard is at 2. That
    // difference drops the switch, so the choice made by hand stands until another program comes
    // to the front.
    profile = 2;  // the keyboard's own switch while the game settles
    EXPECT_EQ(Settle(), std::nullopt);
    EXPECT_EQ(profile, 2);
    Front(kEditor);
    EXPECT_EQ(Settle(), 3);
    Front(kGame);
    EXPECT_EQ(Settle(), 1);
}

TEST_F(Switching, ABlockedSwitchIsDroppedAndTheProgramDecidedWhenItComesBack) {
    Front(kGame);
    EXPECT_EQ(Settle(/*blocked=*/true), std::nullopt);
    EXPECT_FALSE(decider.DueAt().has_value());
    EXPECT_EQ(Settle(), std::nullopt) << "nothing switches once the block is gone";
    // Going through the own window normally changes nothing for a program already decided. The
    // blocked game was never decided, so its return starts a new wait.
    Front(kOwn);
    Front(kGame);
    EXPECT_EQ(Settle(), 1);
}

TEST_F(Switching, ChangedRulesDecideTheProgramInFrontAgain) {
    Front(kMail);
    EXPECT_EQ(Settle(), std::nullopt);
    rules.rules.push_back({u"mail.exe", 2});
    // The mail program was already decided as having no rule. This call makes it pending again,
    // without which the new rule would wait for the next change of program.
    decider.OnRulesChanged(now, profile);
    EXPECT_EQ(Settle(), 2);
    Front(kOwn);
    rules.rules.back().profile = 3;
    decider.OnRulesChanged(now, profile);
    EXPECT_FALSE(decider.DueAt().has_value()) << "nothing is decided for the program's own window";
}

TEST(ForegroundSource, TheHookReportingAnotherProgramDecidesForTheHook) {
    ForegroundSourceProbe probe;
    EXPECT_TRUE(probe.HookWanted());
    EXPECT_TRUE(probe.ChecksWanted());
    probe.OnCheck(false);
    // A check that sees a change first does not condemn the hook at once. The hook has until the
    // next check to report the same change.
    probe.OnCheck(true);  // the check saw the change first; the hook's event is on its way
    probe.OnHookReportedOtherProgram();
    EXPECT_EQ(probe.Source(), ForegroundSource::kEventHook);
    EXPECT_FALSE(probe.ChecksWanted());
    probe.OnCheck(true);
    EXPECT_EQ(probe.Source(), ForegroundSource::kEventHook) << "decided for the run";
}

TEST(ForegroundSource, AHookSilentForAWholeCheckDecidesForTheChecks) {
    ForegroundSourceProbe probe;
    for (int i = 0; i < 5; ++i) probe.OnCheck(false);
    EXPECT_EQ(probe.Source(), ForegroundSource::kNotYetKnown) << "no change, nothing learnt";
    probe.OnCheck(true);
    EXPECT_EQ(probe.Source(), ForegroundSource::kNotYetKnown);
    // This check sees no change itself, but it ends the hook's time to report the previous one, so
    // the periodic checks are chosen. A late report from the hook does not reverse that.
    probe.OnCheck(false);
    EXPECT_EQ(probe.Source(), ForegroundSource::kPeriodicCheck);
    EXPECT_FALSE(probe.HookWanted());
    probe.OnHookReportedOtherProgram();
    EXPECT_EQ(probe.Source(), ForegroundSource::kPeriodicCheck);
}

}  // namespace
}  // namespace corvane
