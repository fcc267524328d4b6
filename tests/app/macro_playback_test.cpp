// The macro test playback in the real main window: rows replayed with the
// macro's timing, posted by the replay's thread and added on the window's,
// and every change of the step list ending a running replay at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/macro_window_driver.h"
#include "tests/support/bench_timing.h"
#include "tests/support/process_threads.h"

namespace corvane {
namespace {

using test::MacroOf;
using test::PumpFor;
using test::PumpUntil;
using test::ThreadsOfThisProcess;

// Slots of the key table; a replayed row takes its text from the table's entry for the slot.
constexpr uint8_t kSlotA = 58, kSlotS = 59;

MacroStep Down(uint8_t slot) {
    return KeyMacroStep(slot, kKeyDown);
}
MacroStep Up(uint8_t slot) {
    return KeyMacroStep(slot, kKeyUp);
}

double NowMs() {
    return 1000.0 * test::Now();
}

class MacroPlaybackTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }
    void SetUp() override {
        Configuration() = *std::make_unique<ConfigurationData>();
        ui.Open(folder);
        ASSERT_NE(ui.hwnd, nullptr);
        // Counted after the window is open, so the threads it brings along are part of the
        // baseline and only a replay's thread adds to it.
        threadsBefore = ThreadsOfThisProcess();
    }
    void TearDown() override { ui.Close(); }

    // Gives profile 1 the macros and shows the first.
    void Show(std::initializer_list<MacroRecord> macros) {
        // Showing the profile leaves no macro chosen, so the selection has to come second.
        ui.GiveProfileMacros(0, macros);
        ui.SelectMacro(0);
    }
    void Play() { ui.ClickControl(L"mr_play_btn"); }
    bool Running() const { return ui.window.Playback().Running(); }
    // When each row appeared, in milliseconds since the play button was clicked.
    std::vector<double> RowTimesOfReplay(size_t rows) {
        // One time is noted for each row as the list grows. This relies on the play button
        // emptying the list first; rows left from before would be counted at once.
        std::vector<double> times;
        const double start = NowMs();
        Play();
        PumpUntil([&] {
            while (static_cast<size_t>(ui.Steps().Count()) > times.size()) times.push_back(NowMs() - start);
            return times.size() >= rows;
        });
        // Can hold fewer times than asked for if the wait ended early, so callers check the size
        // before they index.
        return times;
    }

    test::TempFolder folder;
    test::MacroWindowDriver ui;
    int threadsBefore = 0;
};

TEST_F(MacroPlaybackTest, AnEmptyMacroLeavesTheListEmptyAndEndsAtOnce) {
    Show({MacroOf(u"empty", {})});
    Play();
    EXPECT_TRUE(PumpUntil([&] { return !Running(); }));
    EXPECT_EQ(ui.Steps().Count(), 0);
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore) << "the finished thread is gone";
}

TEST_F(MacroPlaybackTest, RowsAfterADelayComeWhenItEnds) {
    Show({MacroOf(u"m", {Down(kSlotA), DelayMacroStep(700), Up(kSlotA)})});
    const std::vector<double> times = RowTimesOfReplay(3);
    ASSERT_EQ(times.size(), 3u);
    // Row 1, the delay's own, appears when the delay begins, so this gap is the delay itself. The
    // times are polled, hence 690 for 700, and there is no upper bound that a busy machine could
    // break.
    EXPECT_GE(times[2] - times[1], 690.0);
    EXPECT_EQ(ui.RowTexts(), (std::vector<std::wstring>{L" A ", L"0.700 Seconds delay ", L" A "}));
    EXPECT_TRUE(PumpUntil([&] { return !Running(); }));
}

TEST_F(MacroPlaybackTest, TwoKeyStepsInARowAreShownFiftyMillisecondsApart) {
    Show({MacroOf(u"m", {Down(kSlotA), Up(kSlotA), Down(kSlotS), Up(kSlotS)})});
    const std::vector<double> times = RowTimesOfReplay(4);
    ASSERT_EQ(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 45.0) << i;
}

TEST_F(MacroPlaybackTest, KeysOutsideTheTableShowUnknownAndOtherDirectionsNoRow) {
    // Four steps give three rows: slots 116 and 200 have no name to show, the step with direction
    // 2 is skipped, and a delay of 0 still gets its row.
    Show({MacroOf(u"m", {Down(116), KeyMacroStep(kSlotA, 2), Up(200), DelayMacroStep(0)})});
    Play();
    ASSERT_TRUE(PumpUntil([&] { return !Running(); }));
    EXPECT_EQ(ui.RowTexts(), (std::vector<std::wstring>{L" unknown", L" unknown", L"0.000 Seconds delay "}));
}

TEST_F(MacroPlaybackTest, ARestartDuringALongDelayStartsAgainAtOnceWithoutRowsOfTheOldReplay) {
    Show({MacroOf(u"m", {Down(kSlotA), DelayMacroStep(10000), Up(kSlotA)})});
    Play();
    ASSERT_TRUE(PumpUntil([&] { return ui.Steps().Count() == 2; }));
    // Changes the macro while the old replay waits in its delay, so an S in the first row can only
    // come from the restart.
    Configuration().workingMacroSet[0].steps[0] = Down(kSlotS);
    Play();
    // Checked right after the click: one extra thread means the old one ended within the restart
    // and did not sit out its ten seconds.
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore + 1) << "the old replay's thread has ended";
    ASSERT_TRUE(PumpUntil([&] { return ui.Steps().Count() == 2; }));
    // Extra time in which a late row of the old replay would show itself.
    PumpFor(100);
    EXPECT_EQ(ui.RowTexts(), (std::vector<std::wstring>{L" S ", L"10.000 Seconds delay "}))
        << "the new replay has its own copy of the macro";
}

TEST_F(MacroPlaybackTest, EveryChangeOfTheStepListEndsTheReplayFirst) {
    struct Case {
        const char* change;
        std::function<void(test::MacroWindowDriver&)> act;
        std::vector<std::wstring> rows;
    };
    // Rows expected once the change has taken effect; the deletion shows the whole remaining
    // macro, including the last step that the replay had not reached.
    const std::vector<std::wstring> second = {L" S ", L" S "};
    const Case cases[] = {
        {"show", [](test::MacroWindowDriver& ui) { ui.SelectMacro(1); }, second},
        {"profile switch", [](test::MacroWindowDriver& ui) { ui.ShowProfile(1); }, {}},
        {"record", [](test::MacroWindowDriver& ui) { ui.ClickControl(L"mr_record_btn"); }, {}},
        {"delete step",
         [](test::MacroWindowDriver& ui) {
             ui.Steps().Select(0);
             ui.window.PaintManager().SendNotify(ui.Control(L"macroitemlist"), L"menu_Delete");
         },
         {L"0.300 Seconds delay ", L" A "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Given afresh for each case, because the cases before it may have switched the profile or
        // removed a step.
        Show({MacroOf(u"first", {Down(kSlotA), DelayMacroStep(300), Up(kSlotA)}),
              MacroOf(u"second", {Down(kSlotS), Up(kSlotS)})});
        Play();
        // Two rows mean that the replay is inside its 300 ms delay, with one row still to come.
        ASSERT_TRUE(PumpUntil([&] { return ui.Steps().Count() == 2; }));
        c.act(ui);
        EXPECT_FALSE(Running());
        // Longer than the 300 ms delay, so a replay that had survived would have added its last
        // row by now.
        PumpFor(400);
        EXPECT_EQ(ui.RowTexts(), c.rows);
        // The record case leaves a recording running, which must not reach into the next case.
        ui.window.EndRecording();
    }
}

TEST_F(MacroPlaybackTest, ClosingTheWindowDuringAReplayEndsIt) {
    Show({MacroOf(u"m", {Down(kSlotA), DelayMacroStep(10000), Up(kSlotA)})});
    Play();
    ASSERT_TRUE(PumpUntil([&] { return ui.Steps().Count() == 2; }));
    DestroyWindow(ui.hwnd);
    // No pumping in between: the replay and its thread have to be finished by the time
    // DestroyWindow returns.
    EXPECT_FALSE(Running());
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
}

}  // namespace
}  // namespace corvane
