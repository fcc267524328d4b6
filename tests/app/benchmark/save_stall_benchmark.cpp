// Run by hand (tests/app/benchmark/run-save-stall-bench.sh): how long the
// main window's message loop stands still while a profile with ten macros
// of 333 steps is saved to a private emulator through the real device
// library, the keyboard's pause after the macro block slept for real
// (((length / 512) + 1) x 500 ms). A probe thread posts a stamped message to
// the window's thread every 2 ms; the loop, which is the program's own kind
// of loop, measures each one's wait in the queue. Printed for N rounds each,
// interleaved, all in the same run:
//   - idle: the loop with nothing to do (the floor);
//   - save: the window's SAVE, which writes on its own thread;
//   - save on the window's thread: the same profile applied by the loop's
//     own thread, as the window did before (the stall a user would see).
//   save_stall_benchmark.exe [rounds=5]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/control.h"
#include "device/device_library_binding.h"
#include "emulator_process.h"
#include "link_name.h"
#include "model_fixture.h"
#include "storage/profile_apply.h"
#include "storage/program_state.h"
#include "tests/support/bench_timing.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"
#include "tests/ui/notify_test_support.h"
#include "ui/save/profile_writes.h"

namespace corvane {
namespace {

constexpr UINT kProbeMessage = WM_APP + 77;
constexpr int kMacroKeys = 10;
constexpr int kMacroSteps = 333;

double NowMs() {
    return 1000.0 * test::Now();
}

// The keyboard's pauses slept for real, as the program's own host does.
class SleepingHost final : public HostServices {
  public:
    void ShowNotice(const wchar_t* text, const wchar_t*) override {
        std::fwprintf(stderr, L"notice: %ls\n", text);
    }
    void SleepMilliseconds(uint32_t ms) override { Sleep(ms); }
};

// Stamps posted to a thread every 2 ms while it runs.
class Probe {
  public:
    explicit Probe(DWORD thread)
        : thread_(thread), worker_([this] {
              while (running_) {
                  const double stamp = NowMs();
                  PostThreadMessageW(thread_, kProbeMessage, 0, static_cast<LPARAM>(stamp * 1000.0));
                  Sleep(2);
              }
          }) {}
    ~Probe() {
        running_ = false;
        worker_.join();
    }

  private:
    DWORD thread_;
    std::atomic<bool> running_{true};
    std::thread worker_;
};

// The program's kind of message loop until done(); returns the longest wait
// of a probe stamp in the queue, in ms.
double LongestStall(const std::function<bool()>& done, double atLeastMs) {
    double longest = 0;
    const double start = NowMs();
    while (!done() || NowMs() - start < atLeastMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        CPaintManagerUI::RunSignalledWaits();
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == nullptr && msg.message == kProbeMessage) {
                const double waited = NowMs() - static_cast<double>(msg.lParam) / 1000.0;
                if (waited > longest) longest = waited;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return longest;
}

int Run(int rounds) {
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    talvern::testing::EmulatorProcess emulator(L"--store-ms 20");
    if (!emulator.Start()) return 1;
    SetEnvironmentVariableW(talvern::kPipeNameVariable, emulator.pipe_name().c_str());
    SleepingHost host;
    DeviceLibraryBinding device;
    if (device.Bind(talvern::testing::DistFolder() + L"\\talvern_api.dll", host, L"bench") !=
        BindResult::Bound)
        return 1;
    test::TempFolder folder;
    CreateDirectoryW((folder.Path() + L"profile").c_str(), nullptr);
    SetProgramFolder(folder.Path());
    test::RecordingNotifyArea area;
    CCorvaneSEWnd window{area};
    window.SetDeviceLibrary(&device);
    window.SetHostServices(&host);
    HWND hwnd = window.Create(nullptr, L"bench", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0, 1025, 701);
    CControlUI* label = window.Kit().FindControl(L"fwversionlabel");
    test::PumpMessagesUntil([&] { return !label->GetText().empty(); }, 20000);

    ConfigurationData& data = window.State().Data();
    for (int k = 0; k < kMacroKeys; ++k) {
        const int slot = 58 + k;
        data.workingMacroSet[k] = testing::TypingMacro(u"m", slot, kMacroSteps);
        data.profiles[0].keys[slot] = testing::MacroKey(slot, k, kPlayOnce, 1, u"m");
    }

    Probe probe(GetCurrentThreadId());
    std::vector<double> idle, threaded, onLoop;
    for (int round = 0; round < rounds; ++round) {
        idle.push_back(LongestStall([] { return true; }, 3000));

        bool ended = false;
        const double start = NowMs();
        window.Writes().Save(0, [&](bool applied) {
            ended = true;
            if (!applied) std::fprintf(stderr, "the save did not reach the keyboard\n");
        });
        threaded.push_back(LongestStall([&] { return ended; }, 0));
        const double saveMs = NowMs() - start;

        // The loop's own thread applies once, at its first look; the stamps wait meanwhile.
        bool applied = false;
        onLoop.push_back(LongestStall(
            [&] {
                if (applied) return true;
                applied = true;
                if (ApplyProfileWithFile(device, host, data, 0, folder.Path()) != ApplyResult::kApplied)
                    std::fprintf(stderr, "the apply on the loop's thread failed\n");
                return false;
            },
            0));
        std::printf("round %d: save %.0f ms; longest stall idle %.1f ms, save %.1f ms, on the loop %.1f ms\n",
                    round + 1, saveMs, idle.back(), threaded.back(), onLoop.back());
    }
    const double idleMedian = test::Median(idle), savedMedian = test::Median(threaded),
                 loopMedian = test::Median(onLoop);
    std::printf(
        "longest stall of the message loop, median of %d rounds: idle %.1f ms, save %.1f ms (%.2fx idle), "
        "save on the window's thread %.1f ms (%.0fx idle)\n",
        rounds, idleMedian, savedMedian, savedMedian / idleMedian, loopMedian, loopMedian / idleMedian);
    std::printf("worst save round: %.1f ms\n", *std::max_element(threaded.begin(), threaded.end()));
    DestroyWindow(hwnd);
    return 0;
}

}  // namespace
}  // namespace corvane

int wmain(int argc, wchar_t** argv) {
    return corvane::Run(argc > 1 ? _wtoi(argv[1]) : 5);
}
