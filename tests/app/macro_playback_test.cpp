// The macro test playback in the real main window: rows replayed with the
// macro's timing, posted by the replay's thread and added on the window's,
// and every change of the step list ending a running replay at once.
#include <gtest/gtest.h>

#include <mutex>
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

constexpr uint8_t kSlotA = 58, kSlotS = 59;

MacroStep Down(uint8_t slot) {
    return KeyMacroStep(slot, kKeyDown);
}
MacroStep Up(uint8_t slot) {
    return KeyMacroStep(slot, kKeyUp);
}

// test::Now() counts in seconds.
double NowMs() {
    return 1000.0 * test::Now();
}

// The replay's pauses as its thread asks for them. A pause returns at once,
// but one of the length held, which lasts until the replay is ended.
class NotedWait final : public ReplayWait {
  public:
    // Matches none of the delays used here, so by default every pause returns at once.
    static constexpr DWORD kHoldNone = 0xFFFFFFFF;

    void Pause(HANDLE wake, DWORD milliseconds) override {
        {
            // Pause runs on the replay's thread while the test reads the list on the window's. The
            // lock ends before the wait below, so a held pause does not block Asked().
            std::lock_guard<std::mutex> lock(mutex_);
            asked_.push_back(milliseconds);
        }
        // Bounded, so that a replay nobody ends cannot hang the test run.
        if (milliseconds == held) WaitForSingleObject(wake, 60000);
    }
    std::vector<DWORD> Asked() {
        std::lock_guard<std::mutex> lock(mutex_);
        return asked_;
    }
    void Forget() {
        // The same wait serves several replays, and the pauses of an earlier one would otherwise
        // be counted with the next.
        std::lock_guard<std::mutex> lock(mutex_);
        asked_.clear();
    }

    // Set before the replay starts.
    DWORD held = kHoldNone;

  private:
    std::mutex mutex_;
    std::vector<DWORD> asked_;
};

class MacroPlaybackTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }
    void SetUp() override {
        Configuration() = *std::make_unique<ConfigurationData>();
        ui.Open(folder);
        ASSERT_NE(ui.hwnd, nullptr);
        // Counted with the window already open, so its own threads are included and any thread
        // above this number belongs to a replay.
        threadsBefore = ThreadsOfThisProcess();
    }
    void TearDown() override { ui.Close(); }

    // Gives profile 1 the macros and shows the first.
    void Show(std::initializer_list<MacroRecord> macros) {
        ui.GiveProfileMacros(0, macros);
        ui.SelectMacro(0);
    }
    // Replays the macro on show. The list is emptied first and then filled row by row, so its
    // count tells how far the replay has come.
    void Play() { ui.ClickControl(L"mr_play_btn"); }
    // Replays pause through the test's wait.
    void UseNotedWait() { ui.window.SetReplayWait(wait); }
    bool Running() const { return ui.window.Playback().Running(); }
    // When each row appeared, in milliseconds since the play button was clicked.
    std::vector<double> RowTimesOfReplay(size_t rows) {
        // The clock starts before the click, so no row can seem earlier than it was. If the rows
        // do not come in time, fewer times are returned, and callers check the size before using
        // them.
        std::vector<double> times;
        const double start = NowMs();
        Play();
        PumpUntil([&] {
            while (static_cast<size_t>(ui.Steps().Count()) > times.size()) times.push_back(NowMs() - start);
            return times.size() >= rows;
        });
        return times;
    }

    test::TempFolder folder;
    // Outlives the window's replays.
    NotedWait wait;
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
    // From the click: a loaded machine can only make rows later.
    EXPECT_GE(times[2], 700.0);
    EXPECT_EQ(ui.RowTexts(), (std::vector<std::wstring>{L" A ", L"0.700 Seconds delay ", L" A "}));
    EXPECT_TRUE(PumpUntil([&] { return !Running(); }));
}

TEST_F(MacroPlaybackTest, TwoKeyStepsInARowAreShownFiftyMillisecondsApart) {
    Show({MacroOf(u"m", {Down(kSlotA), Up(kSlotA), Down(kSlotS), Up(kSlotS)})});
    const std::vector<double> times = RowTimesOfReplay(4);
    ASSERT_EQ(times.size(), 4u);
    // Row i has i pauses before it, so the fourth row, i = 3, cannot appear before 150 ms. Only
    // lower bounds are checked, since load can delay rows but not hasten them.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i], 50.0 * i) << i;
}

TEST_F(MacroPlaybackTest, TheReplayPausesFiftyMillisecondsBetweenTwoKeysAndAsLongAsEachDelay) {
    UseNotedWait();
    struct Case {
        const char* what;
        MacroRecord macro;
        std::vector<DWORD> pauses;
        std::vector<std::wstring> rows;
    };
    // Only two key steps directly after one another are 50 ms apart; a delay contributes exactly
    // its own length. A down, A up, delay 0, S down, S up thus gives 50, 0, 50. Nothing is waited
    // for after the last step.
    const Case cases[] = {
        {"four keys",
         MacroOf(u"m", {Down(kSlotA), Up(kSlotA), Down(kSlotS), Up(kSlotS)}),
         {50, 50, 50},
         {L" A ", L" A ", L" S ", L" S "}},
        {"no extra 50 ms before or after a delay",
         MacroOf(u"m", {Down(kSlotA), DelayMacroStep(700), Up(kSlotA)}),
         {700},
         {L" A ", L"0.700 Seconds delay ", L" A "}},
        {"a zero delay between two pairs",
         MacroOf(u"m", {Down(kSlotA), Up(kSlotA), DelayMacroStep(0), Down(kSlotS), Up(kSlotS)}),
         {50, 0, 50},
         {L" A ", L" A ", L"0.000 Seconds delay ", L" S ", L" S "}},
        {"delays in a row",
         MacroOf(u"m", {DelayMacroStep(10), DelayMacroStep(20)}),
         {10, 20},
         {L"0.010 Seconds delay ", L"0.020 Seconds delay "}},
        {"keys that show no row still pause",
         MacroOf(u"m", {Down(116), KeyMacroStep(kSlotA, 2), Up(kSlotS)}),
         {50, 50},
         {L" unknown", L" S "}},
        {"one key", MacroOf(u"m", {Down(kSlotA)}), {}, {L" A "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wait.Forget();
        Show({c.macro});
        Play();
        ASSERT_TRUE(PumpUntil([&] { return !Running(); }));
        EXPECT_EQ(wait.Asked(), c.pauses);
        EXPECT_EQ(ui.RowTexts(), c.rows);
    }
}

TEST_F(MacroPlaybackTest, KeysOutsideTheTableShowUnknownAndOtherDirectionsNoRow) {
    // Slots 116 and 200 lie outside the key table and still get a row. A direction that is neither
    // down nor up gets none, so four steps leave three rows.
    Show({MacroOf(u"m", {Down(116), KeyMacroStep(kSlotA, 2), Up(200), DelayMacroStep(0)})});
    Play();
    ASSERT_TRUE(PumpUntil([&] { return !Running(); }));
    EXPECT_EQ(ui.RowTexts(), (std::vector<std::wstring>{L" unknown", L" unknown", L"0.000 Seconds delay "}));
}

TEST_F(MacroPlaybackTest, ARestartDuringALongDelayStartsAgainAtOnceWithoutRowsOfTheOldReplay) {
    Show({MacroOf(u"m", {Down(kSlotA), DelayMacroStep(10000), Up(kSlotA)})});
    Play();
    ASSERT_TRUE(PumpUntil([&] { return ui.Steps().Count() == 2; }));
    // Changes the working macro while the old replay sits in its delay. The next replay must start
    // with S, and an A row after this could only come from the old one.
    Configuration().workingMacroSet[0].steps[0] = Down(kSlotS);
    Play();
    // Checked before any further wait: the restart has to end the old thread itself, or two extra
    // threads would be counted.
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore + 1) << "the old replay's thread has ended";
    ASSERT_TRUE(PumpUntil([&] { return ui.Steps().Count() == 2; }));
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
    const std::vector<std::wstring> second = {L" S ", L" S "};
    const Case cases[] = {
        {"show", [](test::MacroWindowDriver& ui) { ui.SelectMacro(1); }, second},
        {"profile switch", [](test::MacroWindowDriver& ui) { ui.ShowProfile(1); }, {}},
        {"record", [](test::MacroWindowDriver& ui) { ui.ClickControl(L"mr_record_btn"); }, {}},
        {"delete step",
         [](test::MacroWindowDriver& ui) {
             // The replay has shown only A and the delay when step 0 is deleted. The rows expected
             // afterwards are the whole rest of the macro, including the A up that was not yet
             // replayed.
             ui.Steps().Select(0);
             ui.window.PaintManager().SendNotify(ui.Control(L"macroitemlist"), L"menu_Delete");
         },
         {L"0.300 Seconds delay ", L" A "}},
    };
    // The replay stays in its delay until something ends it.
    UseNotedWait();
    // Equals the delay in the first macro, so the replay stays in that pause until the change
    // under test ends it.
    wait.held = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Show({MacroOf(u"first", {Down(kSlotA), DelayMacroStep(300), Up(kSlotA)}),
              MacroOf(u"second", {Down(kSlotS), Up(kSlotS)})});
        Play();
        ASSERT_TRUE(PumpUntil([&] { return ui.Steps().Count() == 2; }));
        c.act(ui);
        EXPECT_FALSE(Running());
        // Longer than the 300 ms delay, so a row that the ended replay still had to come would
        // show up by now.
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
    // DestroyWindow returns only after the window has handled its destruction, so the replay and
    // its thread must be gone here without any pumping, long before the 10 s delay is over.
    EXPECT_FALSE(Running());
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
}

}  // namespace
}  // namespace corvane
