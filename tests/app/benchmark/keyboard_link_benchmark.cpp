// Run by hand (tests/app/benchmark/run-bench.sh): the keyboard link of this
// process's main window against a private emulator, through the real device
// library. Prints, each against a baseline measured in the same run:
//   - special-key report sent by the emulator -> host action carried out,
//     p50/p99 over N reports, against the emulator's own round trip of the
//     control command that sends the report;
//   - idle CPU time of the process over S seconds with the keyboard present
//     and absent (GetProcessTimes, at the clock's resolution);
//   - plug -> firmware label shown again, median of 20, against the
//     emulator's round trip of the plug command alone.
//   keyboard_link_benchmark.exe [reports=1000] [idle seconds=60]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/control.h"
#include "device/device_library_binding.h"
#include "emulator_process.h"
#include "link_name.h"
#include "model/key_assignment.h"
#include "platform/host_shell.h"
#include "storage/profile_apply.h"
#include "storage/program_state.h"
#include "tests/support/bench_timing.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"
#include "tests/ui/notify_test_support.h"

namespace corvane {
namespace {

using test::Percentile;

double NowMs() {
    return 1000.0 * test::Now();
}

double CpuMilliseconds() {
    return 1000.0 * test::ProcessCpuSeconds();
}

class TimingShell final : public HostShell {
  public:
    StartResult OpenFile(HWND, const std::wstring&, const std::wstring&, int) override {
        pressedAt.push_back(NowMs());
        return StartResult::kStarted;
    }
    void PressKey(uint8_t) override { pressedAt.push_back(NowMs()); }
    std::vector<double> pressedAt;
};

void Pump(const std::function<bool()>& done) {
    test::PumpMessagesUntil(done, 20000);
}

// A control command, answered while this thread keeps the window going (the
// emulator's plug broadcasts wait for the window); its round trip in ms.
double Control(talvern::testing::EmulatorProcess& emulator, const std::string& line) {
    const double start = NowMs();
    auto answer = std::async(std::launch::async, [&] { return emulator.Control(line); });
    Pump([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return NowMs() - start;
}

// Handles the window's messages as the program's own loop does, waking
// only for them, for the given time.
void Idle(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
}

int Run(int reports, int idleSeconds) {
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    talvern::testing::EmulatorProcess emulator(L"--store-ms 20");
    if (!emulator.Start()) return 1;
    SetEnvironmentVariableW(talvern::kPipeNameVariable, emulator.pipe_name().c_str());
    test::RecordingHostServices host;
    DeviceLibraryBinding device;
    if (device.Bind(talvern::testing::DistFolder() + L"\\talvern_api.dll", host, L"bench") !=
        BindResult::Bound)
        return 1;
    test::TempFolder folder;
    CreateDirectoryW((folder.Path() + L"profile").c_str(), nullptr);
    SetProgramFolder(folder.Path());
    test::RecordingNotifyArea area;
    TimingShell shell;
    CCorvaneSEWnd window{area};
    window.SetDeviceLibrary(&device);
    window.SetHostShell(&shell);
    HWND hwnd = window.Create(nullptr, L"bench", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0, 1025, 701);
    CControlUI* label = window.Kit().FindControl(L"fwversionlabel");
    Pump([&] { return !label->GetText().empty(); });

    // A multimedia key on slot 5 of the current profile, on the keyboard too.
    const uint8_t profile = window.State().CurrentProfile();
    KeyRecord& record = window.State().Data().profiles[profile].keys[5];
    record.slot = 5;
    Assign(record, MultimediaFunctionKeyFor(2, u"Volume"));
    if (ApplyProfileWithFile(device, host, window.State().Data(), profile, folder.Path()) !=
        ApplyResult::kApplied)
        return 1;

    std::vector<double> latency, roundTrip;
    for (int i = 0; i < reports; ++i) {
        const size_t seen = shell.pressedAt.size();
        const double start = NowMs();
        auto answer = std::async(std::launch::async,
                                 [&] { return emulator.Control(i % 2 ? "release 5\n" : "press 5\n"); });
        double answered = 0;
        Pump([&] {
            if (answered == 0 && answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                answered = NowMs();
            return answered != 0 && (i % 2 == 1 || shell.pressedAt.size() > seen);
        });
        if (i % 2 == 0 && shell.pressedAt.size() > seen) latency.push_back(shell.pressedAt.back() - start);
        roundTrip.push_back(answered - start);
    }
    std::printf("special key -> host action: p50 %.2f ms, p99 %.2f ms over %zu reports\n",
                Percentile(latency, 0.5), Percentile(latency, 0.99), latency.size());
    std::printf("emulator round trip of one command: p50 %.2f ms, p99 %.2f ms\n", Percentile(roundTrip, 0.5),
                Percentile(roundTrip, 0.99));
    std::printf("ratio (p50): %.2f\n", Percentile(latency, 0.5) / Percentile(roundTrip, 0.5));

    std::vector<double> plugToLabel, plugCommand;
    for (int i = 0; i < 20; ++i) {
        Control(emulator, "unplug\n");
        Pump([&] { return !window.State().KeyboardPresent(); });
        label->SetText(L"");
        const double start = NowMs();
        plugCommand.push_back(Control(emulator, "plug\n"));
        Pump([&] { return window.State().KeyboardPresent() && !label->GetText().empty(); });
        plugToLabel.push_back(NowMs() - start);
    }
    std::printf(
        "plug -> firmware label: median %.1f ms; the plug command alone: median %.1f ms (ratio %.1f)\n",
        Percentile(plugToLabel, 0.5), Percentile(plugCommand, 0.5),
        Percentile(plugToLabel, 0.5) / Percentile(plugCommand, 0.5));

    double before = CpuMilliseconds();
    Idle(static_cast<DWORD>(idleSeconds) * 1000);
    const double present = CpuMilliseconds() - before;
    Control(emulator, "unplug\n");
    Pump([&] { return !window.State().KeyboardPresent(); });
    before = CpuMilliseconds();
    Idle(static_cast<DWORD>(idleSeconds) * 1000);
    const double absent = CpuMilliseconds() - before;
    std::printf("idle CPU over %d s: %.1f ms with the keyboard present, %.1f ms absent\n", idleSeconds,
                present, absent);
    DestroyWindow(hwnd);
    return 0;
}

}  // namespace
}  // namespace corvane

int wmain(int argc, wchar_t** argv) {
    const int reports = argc > 1 ? _wtoi(argv[1]) : 1000;
    const int idle = argc > 2 ? _wtoi(argv[2]) : 60;
    return corvane::Run(reports * 2, idle);
}
