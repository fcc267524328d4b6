// Run by hand (tests/app/benchmark/run-auto-profiles-bench.sh): automatic
// profiles in this process's main window against a private emulator, with
// two other programs brought to the front by clicks on the display. Prints,
// each against a baseline measured in the same run:
//   - the program in front changed -> SetCurrProfileNumber told to the
//     keyboard, p50/p99 over N changes, against the click -> foreground
//     change of the same clicks;
//   - idle CPU over S seconds with rules (one program in front), against
//     the same without rules, as fractions of a core.
//   auto_profiles_benchmark.exe [changes=40] [idle seconds=60]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/control.h"
#include "device/device_library_binding.h"
#include "emulator_process.h"
#include "link_name.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "tests/app/auto_profiles_support.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"

namespace corvane {
namespace {

using test::Now;
using test::Percentile;
using test::ProcessCpuSeconds;
using test::PumpMessagesUntil;

// The share of a core the process used over seconds of its message loop,
// waiting for messages as the program's own loop does.
double IdleCpu(int seconds) {
    const double cpu = ProcessCpuSeconds();
    const double start = Now();
    const UINT_PTR end = SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == end) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    KillTimer(nullptr, end);
    return (ProcessCpuSeconds() - cpu) / (Now() - start);
}

int Run(int changes, int idleSeconds) {
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    talvern::testing::EmulatorProcess emulator(L"--store-ms 20");
    if (!emulator.Start()) return 1;
    SetEnvironmentVariableW(talvern::kPipeNameVariable, emulator.pipe_name().c_str());
    test::RecordingHostServices host;
    DeviceLibraryBinding binding;
    if (binding.Bind(talvern::testing::DistFolder() + L"\\talvern_api.dll", host, L"bench") !=
        BindResult::Bound)
        return 1;
    test::NotingDevice device(binding);
    test::TempFolder folder;
    for (const wchar_t* sub : {L"TalvernSkin", L"profile"})
        CreateDirectoryW((folder.Path() + sub).c_str(), nullptr);
    SetProgramFolder(folder.Path());
    SetLanguageIndex(0);
    test::OtherProgram first, second;
    if (!first.Start(test::WindowsPath(FRONT_A_EXE), L"front a", 1060, 60) ||
        !second.Start(test::WindowsPath(FRONT_B_EXE), L"front b", 1060, 420))
        return 1;
    test::RecordingNotifyArea area;
    CCorvaneSEWnd window(area);
    window.SetDeviceLibrary(&device);
    window.SetHostServices(&host);
    HWND hwnd = window.Create(nullptr, L"bench", WS_VISIBLE | WS_POPUP, 0, 0, 0, 1025, 701);
    CControlUI* firmware = window.PaintManager().FindControl(L"fwversionlabel");
    if (hwnd == nullptr || !PumpMessagesUntil([&] { return !firmware->GetText().empty(); }, 10000)) return 1;

    std::printf("idle, no rules (nothing watched) ...\n");
    const double idleWithout = IdleCpu(idleSeconds);

    AutoProfileRules rules;
    rules.rules = {{u"front_program_a.exe", 1}, {u"front_program_b.exe", 3}};
    if (!window.Automatic().ChangeRules(rules)) return 1;
    std::vector<double> toForeground, toKeyboard;
    for (int i = 0; i < changes; ++i) {
        const HWND front = i % 2 == 0 ? first.window : second.window;
        const size_t told = device.told.size();
        // Changes come at any moment of the check interval, not in step with it.
        PumpMessagesUntil([] { return false; }, static_cast<DWORD>((i * 137) % 500));
        const double clicked = Now();
        test::ClickOnScreen(test::CentreOf(front));
        if (!PumpMessagesUntil([&] { return GetForegroundWindow() == front; }, 5000)) continue;
        const double inFront = Now();
        if (!PumpMessagesUntil([&] { return device.told.size() > told; }, 5000)) continue;
        toForeground.push_back(inFront - clicked);
        toKeyboard.push_back(device.toldAt[told] - inFront);
    }
    std::printf("idle, with rules (%s) ...\n",
                window.Automatic().FrontSource() == ForegroundSource::kPeriodicCheck
                    ? "checks every 500 ms"
                    : "foreground event hook");
    const double idleWith = IdleCpu(idleSeconds);
    first.Stop();
    second.Stop();
    DestroyWindow(hwnd);
    if (toKeyboard.empty()) return 1;

    const double baseline = Percentile(toForeground, 0.5);
    std::printf("front change -> SetCurrProfileNumber over %zu changes: p50 %.1f ms, p99 %.1f ms\n",
                toKeyboard.size(), 1000 * Percentile(toKeyboard, 0.5), 1000 * Percentile(toKeyboard, 0.99));
    std::printf("  baseline click -> front change p50 %.1f ms: ratios p50 %.2f, p99 %.2f\n", 1000 * baseline,
                Percentile(toKeyboard, 0.5) / baseline, Percentile(toKeyboard, 0.99) / baseline);
    std::printf("idle CPU over %d s: without rules %.5f of a core, with rules %.5f (ratio %.2f)\n",
                idleSeconds, idleWithout, idleWith, idleWithout > 0 ? idleWith / idleWithout : 0.0);
    return 0;
}

}  // namespace
}  // namespace corvane

int wmain(int argc, wchar_t** argv) {
    const int changes = argc > 1 ? _wtoi(argv[1]) : 40;
    const int idle = argc > 2 ? _wtoi(argv[2]) : 60;
    return corvane::Run(changes > 0 ? changes : 40, idle > 0 ? idle : 60);
}
