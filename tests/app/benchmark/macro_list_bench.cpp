// Showing a macro in the real main window's step list: a macro of 333 steps
// against one of a single step, each as the page shows it (rows added, the
// list drawn once) and with the list drawn after every row added. Ratios
// against the one-step macro shown the same way, measured in the same run;
// and whether both ways end in the same picture.
//   macro_list_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/list.h"
#include "kit_driver.h"
#include "model/macro_editing.h"
#include "model/text_field.h"
#include "storage/program_state.h"
#include "storage/wide_text.h"
#include "tests/support/bench_timing.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"
#include "ui/macros/step_list.h"
#include "ui/texts/language_texts.h"
#include "ui/texts/macro_step_texts.h"

namespace corvane {
namespace {

using test::Median;
using test::Now;

// Key presses and delays as a recording makes them.
MacroRecord RecordedMacro(int steps) {
    MacroRecord macro{};
    SetText(macro.name, steps == 1 ? u"one" : u"long");
    for (int i = 0; i < steps; ++i) {
        // Steps run in threes: two key steps whose direction flags are true and then false, then a
        // delay. So i = 0 gives slot 58, i = 1 slot 59 and i = 2 a delay of 52; key slots stay
        // within 58 to 77.
        const MacroStep step = i % 3 == 2 ? DelayMacroStep(50 + i) : KeyMacroStep(58 + i % 20, i % 3 == 0);
        InsertMacroStep(macro, std::nullopt, step);
    }
    return macro;
}

// Holds the main window with two macros, the long one at index 0 and the one-step one at index 1,
// and times the two ways of filling its step list. Open must have returned true before the other
// methods are used, since they look controls up in the window and use the result unchecked.
class Bench {
  public:
    bool Open() {
        // The program folder is a temporary one and gets its copy of the mask before the window is
        // created; the other pictures are read from the skin folder itself.
        SetProgramFolder(folder_.Path());
        CreateDirectoryW((folder_.Path() + L"TalvernSkin").c_str(), nullptr);
        const std::wstring skin = test::WindowsPath(CORVANE_DIST_DIR) + L"\\TalvernSkin\\";
        CopyFileW((skin + L"Background_mask.bmp").c_str(),
                  (folder_.Path() + L"TalvernSkin\\Background_mask.bmp").c_str(), FALSE);
        hwnd_ = window_.Create(nullptr, L"bench", WS_VISIBLE | WS_POPUP, 0, 0, 0, 1025, 701);
        if (hwnd_ == nullptr) return false;
        kit_test::Pump();
        CPaintManagerUI::SetResourcePath(skin);
        Configuration().workingMacroSet[0] = RecordedMacro(kMacroStepCapacity);
        Configuration().workingMacroSet[1] = RecordedMacro(1);
        Configuration().storedMacroSets[0] = Configuration().workingMacroSet;
        window_.Macros().LoadWorkingSet(0);
        // Raises the button's own notification, so the page opens through the window's normal
        // handling without a mouse click.
        window_.PaintManager().SendNotify(window_.PaintManager().FindControl(L"macromanagebtn"),
                                          L"selectchanged");
        kit_test::Pump();
        // Two names in the combo show that the page took over both macros; any other count makes
        // the run stop before measuring.
        return Names()->GetCount() == 2;
    }

    CComboUI* Names() {
        return static_cast<CComboUI*>(
            window_.PaintManager().FindControl(L"macronamecombo")->GetInterface(L"Combo"));
    }
    StepList Steps() {
        return StepList(static_cast<CListUI*>(
            window_.PaintManager().FindControl(L"macroitemlist")->GetInterface(L"List")));
    }
    void Draw() {
        // UpdateWindow paints at once instead of waiting for the message loop, and GdiFlush
        // completes batched drawing calls, so both fall inside the caller's measured time.
        UpdateWindow(hwnd_);
        GdiFlush();
    }

    // As the page shows a macro: chosen in the combo, drawn once.
    double ShowOnce(int macro) {
        // Clears the selection off the clock. Without it, showing the same macro twice running, as
        // the warm-up and the first round do, would select the current item again and measure next
        // to nothing.
        Names()->SelectItem(-1, false, false);
        const double start = Now();
        Names()->SelectItem(macro);
        Draw();
        return Now() - start;
    }

    // The same rows, the list drawn after each.
    double ShowRowByRow(int macro) {
        // The record, key table and unit text are fetched before the clock starts; building each
        // row's label is part of the measured time.
        const MacroRecord& record = Configuration().workingMacroSet[macro];
        const KeyTable& keys = Configuration().keyTable;
        const std::wstring seconds = LanguageText(kSecondsDelayText, 0);
        StepList steps = Steps();
        const double start = Now();
        steps.RemoveAll();
        for (int i = 0; i < record.stepCount; ++i) {
            const MacroStep& step = record.steps[i];
            if (step.kind == kStepDelay) {
                steps.AddRow(StepRowKind::kDelay, DelayLabel(step.value, seconds, DelayLabelForm::kRebuilt));
            } else {
                steps.AddRow(step.direction == kKeyDown ? StepRowKind::kKeyDown : StepRowKind::kKeyUp,
                             WideOf(TextOf(keys[step.value].name)));
            }
            // UpdateWindow paints only what is invalid, so the list is marked each time; 333 steps
            // ask for 333 paints.
            steps.Invalidate();
            Draw();
        }
        return Now() - start;
    }

    kit_test::Pixels Picture() { return kit_test::PaintToPixels(window_.PaintManager(), 1025, 701); }

  private:
    // Declared before the window, so it is destroyed after it.
    test::TempFolder folder_;
    CCorvaneSEWnd window_;
    HWND hwnd_ = nullptr;
};

}  // namespace
}  // namespace corvane

int wmain(int argc, wchar_t** argv) {
    using namespace corvane;
    using test::Median;
    // At least 3 rounds: an argument of 1, or one that is not a number, gives 3.
    const int rounds = argc > 1 ? std::max(_wtoi(argv[1]), 3) : 21;
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    auto bench = std::make_unique<Bench>();
    if (!bench->Open()) {
        std::fwprintf(stderr, L"the main window did not come up with its two macros\n");
        return 1;
    }
    bench->ShowOnce(0);  // warm: pictures loaded
    std::vector<double> onceLong, onceShort, rowsLong, rowsShort;
    // The four cases take turns within each round, so a slow spell of the machine touches them all
    // rather than one.
    for (int i = 0; i < rounds; ++i) {
        onceLong.push_back(bench->ShowOnce(0));
        onceShort.push_back(bench->ShowOnce(1));
        rowsLong.push_back(bench->ShowRowByRow(0));
        rowsShort.push_back(bench->ShowRowByRow(1));
    }
    // ShowRowByRow leaves the combo alone, so macro 0 is selected here first; both pictures then
    // show the same name and can differ only by how the rows were drawn.
    bench->ShowOnce(0);
    const kit_test::Pixels once = bench->Picture();
    bench->ShowRowByRow(0);
    const kit_test::Pixels rowByRow = bench->Picture();

    // The divisor of every ratio below, the row-by-row ones included. Times are in seconds: a base
    // of 0.002 prints as 2000.0 us, and a median of 0.030 then has the ratio 15.0.
    const double base = Median(onceShort);
    std::wprintf(L"%d rounds, medians\n", rounds);
    std::wprintf(L"%-44ls %10.1f us  (baseline)\n", L"1 step, drawn once", base * 1e6);
    std::wprintf(L"%-44ls %10.1f us  ratio %7.1f\n", L"333 steps, drawn once (the page)",
                 Median(onceLong) * 1e6, Median(onceLong) / base);
    std::wprintf(L"%-44ls %10.1f us  ratio %7.1f\n", L"1 step, drawn after every row",
                 Median(rowsShort) * 1e6, Median(rowsShort) / base);
    std::wprintf(L"%-44ls %10.1f us  ratio %7.1f\n", L"333 steps, drawn after every row",
                 Median(rowsLong) * 1e6, Median(rowsLong) / base);
    // A difference is only printed; the exit code stays 0.
    std::wprintf(L"same picture both ways: %ls\n", once.rgb == rowByRow.rgb ? L"yes" : L"no");
    return 0;
}
