// How faithful the recorder's and the test playback's timing is, in the
// real main window under this machine's Wine:
// - recording: a sender thread presses and releases a key through the
//   platform's injected input at a requested gap, stamping each event with
//   the performance counter; the recorder's delays are compared with the
//   gaps the sender measured;
// - playback: a macro of key steps and delays is replayed, and the time
//   between a delay row's arrival and the next row's is compared with the
//   delay; the pause between two key steps against its 50 ms.
// Errors in milliseconds (recorded or shown minus measured or requested):
// the median and 99th percentile of their size, the median as a share of
// the gap, and the signed median.
//   macro_timing_bench.exe [samples per gap]
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "tests/app/macro_window_driver.h"
#include "tests/support/bench_timing.h"

namespace corvane {
namespace {

using test::Now;
using test::PumpUntil;

constexpr uint32_t kGaps[] = {10, 50, 200, 1000};
constexpr uint8_t kSlotA = 58;

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

// The size of the errors: median and 99th percentile, and the median error
// with its sign (too short or too long).
void PrintRow(const char* what, uint32_t gap, const std::vector<double>& errors) {
    std::vector<double> sizes;
    for (double error : errors) sizes.push_back(std::fabs(error));
    const double p50 = Percentile(sizes, 0.5);
    std::printf("| %-9s | %5u ms | %3zu | %5.2f ms | %5.2f ms | %5.2f %% | %+6.2f ms |\n", what, gap,
                errors.size(), p50, Percentile(sizes, 0.99), 100.0 * p50 / gap, Percentile(errors, 0.5));
}

void Press(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

// Errors of the delays recorded for events sent gap apart.
std::vector<double> RecordingErrors(test::MacroWindowDriver& ui, uint32_t gap, int samples) {
    ui.SelectMacro(0);
    ui.ClickControl(L"mr_record_btn");
    std::vector<double> sent;
    std::thread sender([&] {
        for (int i = 0; i <= samples; ++i) {
            sent.push_back(Now());
            Press('A', i % 2 == 1);
            Sleep(gap);
        }
    });
    const MacroRecord& macro = Configuration().workingMacroSet[0];
    PumpUntil([&] { return macro.stepCount >= 2 * samples + 1; }, 30000 + gap * samples * 2);
    sender.join();
    ui.ClickControl(L"mr_stop_btn");
    std::vector<double> errors;
    for (int i = 1; i < macro.stepCount && i / 2 < samples; i += 2) {
        const double measured = 1000.0 * (sent[i / 2 + 1] - sent[i / 2]);
        errors.push_back(static_cast<double>(macro.steps[i].value) - measured);
    }
    return errors;
}

// Errors of the delay rows of a replay of samples delays of gap ms, and of
// the pauses between the key steps in it.
void PlaybackErrors(test::MacroWindowDriver& ui, uint32_t gap, int samples, std::vector<double>& delays,
                    std::vector<double>& pauses) {
    MacroRecord& macro = Configuration().workingMacroSet[0];
    macro = test::MacroOf(u"timed", {});
    for (int i = 0; i < samples && macro.stepCount + 3 <= kMacroStepCapacity; ++i) {
        InsertMacroStep(macro, std::nullopt, KeyMacroStep(kSlotA, kKeyDown));
        InsertMacroStep(macro, std::nullopt, KeyMacroStep(kSlotA, kKeyUp));
        InsertMacroStep(macro, std::nullopt, DelayMacroStep(gap));
    }
    std::vector<double> arrived;
    ui.ClickControl(L"mr_play_btn");
    PumpUntil(
        [&] {
            const double now = Now();
            while (static_cast<size_t>(ui.Steps().Count()) > arrived.size()) arrived.push_back(now);
            return !ui.window.Playback().Running();
        },
        30000 + gap * samples * 2);
    for (size_t i = 0; i + 1 < arrived.size(); ++i) {
        const double shown = 1000.0 * (arrived[i + 1] - arrived[i]);
        if (i % 3 == 2) delays.push_back(shown - gap);
        if (i % 3 == 0) pauses.push_back(shown - kKeyStepPauseMs);
    }
}

int Run(int samples) {
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    test::TempFolder folder;
    test::MacroWindowDriver ui;
    ui.Open(folder);
    if (ui.hwnd == nullptr) return 1;
    ui.GiveProfileMacros(0, {test::MacroOf(u"timed", {})});
    SetForegroundWindow(ui.hwnd);

    std::printf("| measure   | gap      | n   | |error| p50 | |error| p99 | p50/gap | signed p50 |\n");
    std::printf("|-----------|----------|-----|-------------|-------------|---------|------------|\n");
    std::vector<double> pauses;
    for (uint32_t gap : kGaps) {
        const int n = gap >= 1000 ? std::max(3, samples / 4) : samples;
        const std::vector<double> recorded = RecordingErrors(ui, gap, n);
        if (recorded.empty()) {
            std::printf("no key events were recorded\n");
            return 1;
        }
        PrintRow("recording", gap, recorded);
    }
    for (uint32_t gap : kGaps) {
        std::vector<double> delays;
        PlaybackErrors(ui, gap, gap >= 1000 ? std::max(3, samples / 4) : samples, delays, pauses);
        PrintRow("playback", gap, delays);
    }
    PrintRow("key pause", kKeyStepPauseMs, pauses);
    ui.Close();
    return 0;
}

}  // namespace
}  // namespace corvane

int wmain(int argc, wchar_t** argv) {
    return corvane::Run(argc > 1 ? std::max(5, _wtoi(argv[1])) : 40);
}
